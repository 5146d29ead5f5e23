#pragma once

#include <QDialog>
#include <QVariantMap>
#include <qcorotask.h>

class CampaignRepository;
class CampaignSelectionView;
class ClientForm;
class QLabel;
class QPushButton;
class QStackedWidget;

// A new client in two steps: the details (step 0: "Cancel", "Next"), then optional campaigns (step 1:
// "Cancel", "Back", "Create"). Accepted with the map of values(); the campaigns are read from
// the service once, when the dialog opens.
class AddClientDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    AddClientDialog(CampaignRepository& campaigns, QWidget* parent);

    int step() const { return m_step; }
    // "name", "mobile", "email", "city", "dob" (null when empty) and "campaigns" (QList<qint64>, in the
    // order selected).
    QVariantMap values() const;

    // Step 0: to step 1 when name and mobile are filled, else "Please enter name and mobile".
    // Step 1: accepts the dialog.
    void handleNext();
    void back();

    ClientForm* form() const { return m_form; }
    CampaignSelectionView* campaignSelection() const { return m_selection; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }

    QCoro::Task<> loadCampaigns();

private:
    void showStep(int step);

    CampaignRepository& m_campaigns;
    int m_step = 0;
    QLabel* m_title;
    QStackedWidget* m_steps;
    ClientForm* m_form;
    CampaignSelectionView* m_selection;
    QPushButton* m_back;
    QPushButton* m_next;
};
