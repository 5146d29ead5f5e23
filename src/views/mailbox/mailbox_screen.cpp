/*
 * Runs the mailbox screen: it owns a MailboxCubit, passes the header's and list's requests to it,
 * and redraws through render() on every changed signal. render() mirrors the cubit's query into
 * the header, then shows the initial page, progress, an error, "No emails yet" or the refreshed
 * list. The detail, compose and delete-confirmation dialogs and the context menu are made per
 * request and delete themselves on close. openEmailById keeps an id pending across loads, and
 * openPendingEmail tries it at the end of every render.
 */
#include "views/mailbox/mailbox_screen.h"

#include "blocs/mailbox/mailbox_cubit.h"
#include "core/error_text.h"
#include "core/provided_objects.h"
#include "repositories/service_client.h"
#include "views/mailbox/compose_email_dialog.h"
#include "views/mailbox/email_card.h"
#include "views/mailbox/email_card_delegate.h"
#include "views/mailbox/email_detail_dialog.h"
#include "views/mailbox/email_list_model.h"
#include "views/mailbox/mailbox_header.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/list_state_pages.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {
// Merges the lambdas given in render() into one visitor, so std::visit calls the one whose
// parameter matches the state held.
template <typename... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
} // namespace

MailboxScreen::MailboxScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new MailboxCubit(ProvidedObjects::of<ServiceClient>(parent), this))
{
    setObjectName(QStringLiteral("mailboxScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#mailboxScreen { background: @pageBackground; }")));
    // The dialogs opened from here find this screen's state holder, not the application's.
    (new ProvidedObjects(this))->provide(*m_cubit);

    m_header = new MailboxHeader(this);
    m_model = new EmailListModel(this);
    m_list = new CardListView(this);
    m_list->setObjectName(QStringLiteral("emailList"));
    m_list->setAccessibleName(QStringLiteral("Emails"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new EmailCardDelegate(m_list));
    m_list->setStyleSheet(Palette::sheet(QStringLiteral("#emailList { background: @pageBackground; }")));
    // Only a press inside the card's delete button counts as an action; anywhere else the empty
    // string means none, and the handler below acts on "delete" alone.
    m_list->setActionAt([this](const QModelIndex& index, const QPoint& pos) {
        return EmailCardDelegate::deleteButtonRect(m_list->visualRect(index)).contains(pos)
                   ? QStringLiteral("delete")
                   : QString();
    });
    connect(m_list, &CardListView::rowActivated, this, &MailboxScreen::showEmailDetail);
    connect(m_list, &CardListView::actionRequested, this, [this](int row, const QString& action) {
        if (action == QLatin1String("delete"))
            confirmDelete(row);
    });
    connect(m_list, &CardListView::menuRequested, this, &MailboxScreen::showMenu);

    m_body = new ListStatePages(m_list, QStringLiteral("mailboxMessage"), this);
    m_body->setFocusFallback(m_header->searchField());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(16);
    layout->addWidget(m_header);
    layout->addWidget(m_body, 1);

    connect(m_header, &MailboxHeader::inboxRequested, this, [this] { m_cubit->loadEmails(); });
    connect(m_header, &MailboxHeader::sentRequested, this, [this] { m_cubit->loadSentEmails(); });
    connect(m_header, &MailboxHeader::composeRequested, this, [this] { showCompose(std::nullopt); });
    connect(m_header, &MailboxHeader::searchSubmitted, this,
            [this](const QString& text) { m_cubit->loadEmails(std::nullopt, text); });
    connect(m_header, &MailboxHeader::readFilterChosen, this,
            [this](std::optional<bool> isRead) { m_cubit->loadEmails(isRead); });
    connect(m_cubit, &CubitBase::changed, this, &MailboxScreen::render);
    // The screen renders once before the first load, so the body shows the cubit's current state
    // straight away.
    render();
    m_cubit->loadEmails();
}

MailboxScreen::~MailboxScreen()
{
    // The cubit is closed in the destructor body, which runs before QWidget deletes the screen's
    // children.
    m_cubit->close();
}

QLabel* MailboxScreen::messageLabel() const
{
    return m_body->messageLabel();
}

void MailboxScreen::render()
{
    // The header follows the query on every change, so it shows what the cubit holds whoever
    // started the load.
    m_header->showQuery(m_cubit->query());
    std::visit(Overloaded{
                   [&](const MailboxInitial&) { m_body->showInitial(); },
                   [&](const MailboxLoading&) { m_body->showProgress(); },
                   [&](const MailboxError& error) {
                       m_body->showMessage(QStringLiteral("Error: ") + boundedErrorText(error.message));
                   },
                   [&](const MailboxLoaded& loaded) {
                       // The row is read before setEmails resets the model and clears the current
                       // index. It is then restored, clamped to the new size, so row 7 of a reload
                       // with 5 rows becomes row 4.
                       const int currentRow = m_list->currentIndex().row();
                       m_model->setEmails(loaded.emails, m_cubit->query().sent);
                       if (currentRow >= 0 && m_model->rowCount() > 0)
                           m_list->setCurrentIndex(
                               m_model->index(qMin(currentRow, m_model->rowCount() - 1), 0));
                       if (loaded.emails.isEmpty())
                           m_body->showMessage(QStringLiteral("No emails yet"));
                       else
                           m_body->showList();
                   },
               },
               m_cubit->state());
    // This runs after every state change, so a pending id is checked against each new list.
    openPendingEmail();
}

void MailboxScreen::showEmailDetail(int row)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    openEmail(m_model->emailAt(row), m_model->isSent());
}

void MailboxScreen::openEmailById(qint64 id)
{
    m_pendingEmail = id;
    const MailboxQuery& query = m_cubit->query();
    // The list on screen can hold the e-mail only when it is the received list with no search, a
    // read filter of all or unread, and no error.
    const bool inboxShown = !query.sent && query.search.isEmpty() && query.isRead != true &&
                            !std::holds_alternative<MailboxError>(m_cubit->state());
    // When the unread filter is already on, the search starts at the unread step; otherwise it
    // starts from the whole inbox. Either way openPendingEmail runs from the render that follows
    // each state change.
    m_pendingStep = inboxShown && query.isRead == false ? PendingStep::unread : PendingStep::inbox;
    if (inboxShown)
        openPendingEmail();
    else
        m_cubit->loadEmails();
}

void MailboxScreen::openPendingEmail()
{
    if (!m_pendingEmail)
        return;
    const MailboxState& state = m_cubit->state();
    if (std::holds_alternative<MailboxError>(state)) {
        m_pendingEmail.reset(); // the error is shown in place of the list
        return;
    }
    const auto* loaded = std::get_if<MailboxLoaded>(&state);
    if (!loaded)
        return; // a load is under way
    const MailboxQuery& query = m_cubit->query();
    // Each step expects its own query: no read filter for the inbox step, and false for the unread
    // step.
    const std::optional<bool> expected =
        m_pendingStep == PendingStep::inbox ? std::nullopt : std::optional<bool>(false);
    if (query.sent || !query.search.isEmpty() || query.isRead != expected) {
        m_pendingEmail.reset(); // another list was asked for meanwhile
        return;
    }
    const qint64 id = *m_pendingEmail;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->emailAt(row).id != id)
            continue;
        // The id is cleared before the detail opens, so renders caused by opening it, such as the
        // reload after markAsRead, find nothing pending.
        m_pendingEmail.reset();
        const QModelIndex index = m_model->index(row, 0);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
        showEmailDetail(row);
        return;
    }
    // When the id is not on the whole first page, the unread list is tried once; if it is not
    // there either, the id is dropped and the message bar says so.
    if (m_pendingStep == PendingStep::inbox) {
        // Newer mail may have pushed it off the first page; new e-mail is unread.
        m_pendingStep = PendingStep::unread;
        m_cubit->loadEmails(false);
        return;
    }
    m_pendingEmail.reset();
    MessageBar::show(this, QStringLiteral("This email is no longer available"));
}

void MailboxScreen::openEmail(const ReceivedEmail& email, bool sent)
{
    auto* dialog = new EmailDetailDialog(email, sent, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The e-mail is copied into the lambda, so Reply still works after the dialog that emitted it
    // has been deleted.
    connect(dialog, &EmailDetailDialog::replyRequested, this, [this, email] {
        showCompose(ReplyData{email.fromEmail, email.fromName, email.subject});
    });
    // Delete from the detail always calls deleteEmail, because the dialog offers Delete for
    // received e-mails only.
    connect(dialog, &EmailDetailDialog::deleteRequested, this,
            [this, id = email.id] { m_cubit->deleteEmail(id); });
    dialog->open();
    // Marked read without waiting; the inbox reloads behind the dialog.
    if (EmailCard::isUnread(email, sent))
        m_cubit->markAsRead(email.id);
}

void MailboxScreen::confirmDelete(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    confirmDeleteEmail(m_model->emailAt(row).id, m_model->isSent());
}

void MailboxScreen::confirmDeleteEmail(qint64 id, bool sent)
{
    auto* dialog = new ConfirmDeleteDialog(
        QStringLiteral("Delete Email"), QStringLiteral("Are you sure you want to delete this email?"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The sent flag decides which list the id is deleted from.
    connect(dialog, &QDialog::accepted, this, [this, id, sent] {
        if (sent)
            m_cubit->deleteSentEmail(id);
        else
            m_cubit->deleteEmail(id);
    });
    dialog->open();
}

void MailboxScreen::showCompose(const std::optional<ReplyData>& reply)
{
    // reply is passed through as given; the header's Compose passes none.
    auto* dialog = new ComposeEmailDialog(*m_cubit, reply, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MailboxScreen::showMenu(int row, const QPoint& globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The e-mail is copied, not referenced, because the model may be reset while the menu is open
    // and the actions use this copy.
    const ReceivedEmail email = m_model->emailAt(row);
    const bool sent = m_model->isSent();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Open"), this, [this, email, sent] { openEmail(email, sent); });
    // Reply is offered for received e-mails only, as in the detail dialog.
    if (!sent)
        menu->addAction(QStringLiteral("Reply"), this, [this, email] {
            showCompose(ReplyData{email.fromEmail, email.fromName, email.subject});
        });
    menu->addAction(QStringLiteral("Delete"), this,
                    [this, id = email.id, sent] { confirmDeleteEmail(id, sent); });
    // popup() returns at once, and the menu deletes itself when it closes.
    menu->popup(globalPos);
}
