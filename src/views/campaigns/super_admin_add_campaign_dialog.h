#pragma once

#include "views/campaigns/member_row.h"
#include "views/campaigns/super_admin_campaign_selection.h"

#include <QDialog>
#include <QVariantMap>
#include <qcorotask.h>

#include <memory>

class MemberCheckList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class UserRepository;

// The administrator's "Add Campaign": members are chosen among the service's customers, with a status
// filter and a search. "Create" closes it with completed({"name": text, "users": [ids in selection order]}).
class SuperAdminAddCampaignDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;

    SuperAdminAddCampaignDialog(std::unique_ptr<UserRepository> repository, QWidget* parent);
    ~SuperAdminAddCampaignDialog() override;

    const SuperAdminCampaignSelection& selection() const { return m_selection; }
    bool isLoading() const { return m_loading; }
    // The chips after a customer's name: "Suspended", "Pending" (neither suspended nor verified), "Premium".
    static QList<MemberRow::Chip> chipsOf(const User& user);

signals:
    void completed(const QVariantMap& result);

private:
    // Messages show at the bottom of the window that opened the dialog, leaving the dialog's buttons free.
    QWidget* messageAnchor() { return parentWidget() ? parentWidget() : this; }
    QCoro::Task<> loadUsers();
    QWidget* buildForm();
    QLayout* buildFilterRow(QWidget* form);
    void refilter();
    void renderChecks();
    void create();

    std::unique_ptr<UserRepository> m_repository;
    SuperAdminCampaignSelection m_selection;
    QWidget* m_loadingPage;
    QWidget* m_form = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_selectedCount = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QStackedWidget* m_listPages = nullptr;
    MemberCheckList* m_list = nullptr;
    bool m_loading = true;
};
