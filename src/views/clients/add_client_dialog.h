#pragma once

#include "blocs/clients/new_client.h"

#include <QDialog>
#include <qcorotask.h>

class CampaignsCubit;
class CampaignSelectionView;
class ClientForm;
class QLabel;
class QPushButton;
class QStackedWidget;

// A new client in two steps: the details (step 0: "Cancel", "Next"), then optional campaigns (step 1:
// "Cancel", "Back", "Create"). Accepted with values(); the campaigns are read once, when the dialog opens,
// through the given state holder (the dialog takes it over).
class AddClientDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 500;

    AddClientDialog(CampaignsCubit* campaigns, QWidget* parent);

    int step() const { return m_step; }
    // The details (optional ones none when empty) and the chosen campaign ids in the order selected.
    NewClient values() const;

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
    void renderCampaigns();

    CampaignsCubit* m_campaigns;
    int m_step = 0;
    QLabel* m_title;
    QStackedWidget* m_steps;
    ClientForm* m_form;
    CampaignSelectionView* m_selection;
    QPushButton* m_back;
    QPushButton* m_next;
};
