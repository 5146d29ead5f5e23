#pragma once

#include "views/campaigns/member_row.h"

#include <QDialog>

#include <functional>

class CampaignMembersCubit;
struct Client;
class QLineEdit;

// What the three campaign dialogs share: the state holder that reads the member candidates (the dialog takes
// it over and follows its states), the "Campaign Name" field and its check, where messages show, and for the
// add dialogs a progress indicator alone until the list is read.
class CampaignMembersDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    CampaignMembersCubit& members() const { return *m_members; }
    bool isLoading() const;

    // A check row per client: the name, and the mobile under it.
    static QList<MemberRow> clientRows(const QList<Client>& clients,
                                       const std::function<bool(qint64)>& isSelected);

protected:
    CampaignMembersDialog(CampaignMembersCubit* members, const QString& objectName, const QString& title,
                          QWidget* parent);

    // Called for every state the holder publishes.
    virtual void renderMembers() = 0;

    QLineEdit* nameField() const { return m_name; }
    // Messages show at the bottom of the window that opened the dialog, leaving the dialog's buttons free.
    QWidget* messageAnchor() { return parentWidget() ? parentWidget() : this; }
    // False, after the message "Please enter campaign name", when the name is empty (spaces count).
    bool checkName();

    // A page with only a centred progress indicator.
    static QWidget* progressPage(int diameter, QWidget* parent);
    // The add dialogs: only a progress indicator, width wide, until showForm(); the dialog then takes the
    // size of the form (and follows it).
    void useLoadingPageUntilForm(QWidget* form, int width);
    void showForm();

private:
    CampaignMembersCubit* m_members;
    QLineEdit* m_name;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_form = nullptr;
};
