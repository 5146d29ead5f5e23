#pragma once

#include "models/user.h"
#include "views/customers/customer_action.h"

#include <QWidget>
#include <qcorotask.h>

class CustomersContent;
class UsersCubit;

// The customers screen's content, redrawn from the UsersCubit's state, and the flows behind each card's
// actions: the status actions after their confirmation, the SMS and e-mail dialogs, and the e-mail sending
// configuration. Messages appear in the window's message bar.
class CustomersView : public QWidget
{
    Q_OBJECT
public:
    CustomersView(UsersCubit& cubit, QWidget* parent);

    CustomersContent* content() const { return m_content; }

    // What a card's button or menu entry does for user.
    void runAction(CustomerAction action, const User& user);
    void confirmStatusAction(CustomerAction action, const User& user);
    void showSendSmsDialog(const User& user);
    void showSendEmailDialog(const User& user);
    void showAwsConfigDialog(const User& user);

    // What follows a confirmation (public so the flow can be driven without the dialog).
    QCoro::Task<> applyStatusAction(CustomerAction action, qint64 userId);

private:
    void render();

    UsersCubit& m_cubit;
    CustomersContent* m_content;
};
