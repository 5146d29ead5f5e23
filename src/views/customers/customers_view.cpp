/*
 * Connects the users cubit to the content and runs each card action. Every cubit change redraws
 * the content from the cubit's state. Action requests come as ids, are looked up among the loaded
 * users and dispatched by runAction to a confirmation, the SMS dialog, the e-mail dialog or the
 * AWS configuration dialog. Each dialog deletes itself when closed and opens window-modal through
 * open(); status changes reach the cubit only after confirmation, by id.
 */
#include "views/customers/customers_view.h"

#include "blocs/customers/customer_email_sender.h"
#include "blocs/customers/users_cubit.h"
#include "blocs/gateway/send_sms_cubit.h"
#include "core/provided_objects.h"
#include "repositories/gateway_repository.h"
#include "repositories/service_client.h"
#include "views/customers/aws_config_dialog.h"
#include "views/customers/customer_list_model.h"
#include "views/customers/customer_list_view.h"
#include "views/customers/customer_status_dialog.h"
#include "views/customers/customers_content.h"
#include "views/customers/send_email_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/send_sms_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

CustomersView::CustomersView(UsersCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit), m_content(new CustomersContent(this))
{
    setObjectName(QStringLiteral("customersView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(m_content, 1);

    connect(&m_cubit, &CubitBase::changed, this, &CustomersView::render);
    connect(m_content->list(), &CustomerListView::actionRequested, this,
            [this](CustomerAction action, qint64 userId) {
                // The customer as last loaded; one that a reload dropped is left alone.
                if (const User* user = m_content->model()->userWithId(userId))
                    runAction(action, *user);
            });
    // Renders once now so the content matches the cubit's current state before any change signal.
    render();
}

void CustomersView::render()
{
    m_content->render(m_cubit.state());
}

void CustomersView::runAction(CustomerAction action, const User& user)
{
    switch (action) {
    case CustomerAction::Approve:
    case CustomerAction::Suspend:
    case CustomerAction::Reactivate:
        // The three status actions share one confirmation path.
        confirmStatusAction(action, user);
        break;
    case CustomerAction::SendSms:
        showSendSmsDialog(user);
        break;
    case CustomerAction::SendEmail:
        showSendEmailDialog(user);
        break;
    case CustomerAction::AwsConfig:
        showAwsConfigDialog(user);
        break;
    }
}

void CustomersView::confirmStatusAction(CustomerAction action, const User& user)
{
    auto* dialog = new CustomerStatusDialog(action, user.name, this);
    // Deleted when closed, so each action gets a fresh dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only the id is kept: the user reference points into the model's list, which a reload
    // replaces.
    const qint64 userId = user.id;
    // The view is the context: once the screen is gone, a late confirmation does nothing.
    connect(dialog, &QDialog::accepted, this, [this, action, userId] { applyStatusAction(action, userId); });
    // open returns at once; the answer arrives through accepted.
    dialog->open();
}

QCoro::Task<> CustomersView::applyStatusAction(CustomerAction action, qint64 userId)
{
    // No message either way: the reloaded list shows the new status, a failure shows as the error page.
    switch (action) {
    case CustomerAction::Approve:
        co_await m_cubit.verifyUser(userId);
        break;
    case CustomerAction::Suspend:
        co_await m_cubit.suspendUser(userId);
        break;
    case CustomerAction::Reactivate:
        co_await m_cubit.reactivateUser(userId);
        break;
    // Any other action does nothing here.
    default:
        break;
    }
}

void CustomersView::showSendSmsDialog(const User& user)
{
    // Each SMS dialog gets its own SendSmsCubit over the service client found from this view.
    auto* cubit = new SendSmsCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(this)));
    // A customer without a phone gets an empty number.
    auto* dialog = new clients::SendSmsDialog(user.phone.value_or(QString()), user.name, cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open(); // the customers screen shows nothing after a send
}

void CustomersView::showSendEmailDialog(const User& user)
{
    // The sender is bound to this customer's id and the cubit's repository.
    auto* sender = new CustomerEmailSender(m_cubit.repository(), user.id);
    auto* dialog = new customers::SendEmailDialog(user.email, user.name, sender, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The success message shows only on accept; a cancelled dialog shows nothing.
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("Email sent successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

void CustomersView::showAwsConfigDialog(const User& user)
{
    // The dialog gets the cubit itself and the customer's record.
    auto* dialog = new AwsConfigDialog(user, &m_cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("AWS configuration updated"), MessageBar::Kind::Success);
    });
    dialog->open();
}
