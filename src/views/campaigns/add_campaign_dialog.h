#pragma once

#include "views/campaigns/add_campaign_selection.h"

#include <QDialog>
#include <QVariantMap>
#include <qcorotask.h>

class CampaignRepository;
class MemberCheckList;
class QCheckBox;
class QLineEdit;

// A new campaign made of the business's clients. Loads the clients when it opens (only a progress indicator
// until then); "Create" closes it with completed({"name": text, "clients": [ids in selection order]}).
class AddCampaignDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    // Finds the CampaignRepository above parent.
    explicit AddCampaignDialog(QWidget* parent);

    const AddCampaignSelection& selection() const { return m_selection; }
    bool isLoading() const { return m_loading; }

signals:
    void completed(const QVariantMap& result);

private:
    // Messages show at the bottom of the window that opened the dialog, leaving the dialog's buttons free.
    QWidget* messageAnchor() { return parentWidget() ? parentWidget() : this; }
    QCoro::Task<> loadClients();
    QWidget* buildForm();
    void refilter();
    void renderChecks();
    void create();

    CampaignRepository& m_repository;
    AddCampaignSelection m_selection;
    QWidget* m_loadingPage;
    QWidget* m_form = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_selectAll = nullptr;
    MemberCheckList* m_list = nullptr;
    bool m_loading = true;
};
