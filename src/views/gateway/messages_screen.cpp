/*
 * Shows one device's message log with paging, an empty state and CSV export. A DeviceMessagesCubit
 * owned by the screen holds the messages and paging state, and each change it emits re-runs
 * render, which feeds the list model and picks a page of the stack. loadMessages fetches the next
 * page at start and whenever the scroll bar nears the bottom. exportMessages first loads any
 * remaining pages and then writes the log through CsvExport. Both coroutines hold a QPointer to
 * the screen, because it can be destroyed while they wait.
 */
#include "views/gateway/messages_screen.h"

#include "blocs/export/csv_export.h"
#include "blocs/gateway/device_messages_cubit.h"
#include "core/navigator.h"
#include "views/gateway/device_message_list_model.h"
#include "views/gateway/message_card_delegate.h"
#include "views/gateway/messages_app_bar.h"
#include "widgets/button_style.h"
#include "widgets/export_options_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QColor kSpinnerBlue = Palette::kBlue;

// A centred spinner with 12 pixels above and below; it serves both as the first load's full page
// and as the list's trailing row.
QWidget* spinnerRow(QWidget* parent, int diameter)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->addWidget(new SpinnerWidget(diameter, kSpinnerBlue, row), 0, Qt::AlignCenter);
    return row;
}
} // namespace

MessagesScreen::MessagesScreen(GatewayCubit& cubit, qint64 deviceId, const QString& deviceName,
                               QWidget* parent)
    : QWidget(parent), m_cubit(new DeviceMessagesCubit(cubit, deviceId, this)), m_deviceName(deviceName)
{
    setObjectName(QStringLiteral("messagesScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#messagesScreen { background: @headerGrey; }")));
    auto* appBar = new MessagesAppBar(deviceName, this);
    connect(appBar, &MessagesAppBar::backRequested, this, [this] {
        // Back pops the screen only when a Navigator is found above it; otherwise the click does
        // nothing.
        if (Navigator* navigator = Navigator::of(this))
            navigator->pop();
    });

    m_body = new QStackedWidget(this);
    m_progressPage = spinnerRow(m_body, 40);
    m_progressPage->setObjectName(QStringLiteral("messagesProgress"));
    auto* empty = new QLabel(QStringLiteral("No messages yet"), m_body);
    empty->setObjectName(QStringLiteral("noMessagesText"));
    empty->setTextFormat(Qt::PlainText);
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 16px; color: @mutedText;")));
    m_emptyPage = empty;

    m_model = new DeviceMessageListModel(this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("messagesList"));
    m_list->setAccessibleName(QStringLiteral("Messages"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new MessageCardDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(true); // the rows are measured again when the width changes
    m_list->setStyleSheet(
        Palette::sheet(QStringLiteral("#messagesList { background: @headerGrey; border: none; }")));
    // Scrolling drives paging: each change of the scroll position checks whether another page is
    // needed.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &MessagesScreen::onScroll);

    m_body->addWidget(m_progressPage);
    m_body->addWidget(m_emptyPage);
    m_body->addWidget(m_list);

    m_exportButton = new QPushButton(QStringLiteral("Export"), this);
    m_exportButton->setObjectName(QStringLiteral("exportMessagesButton"));
    m_exportButton->setAccessibleName(QStringLiteral("Export messages"));
    m_exportButton->setToolTip(QStringLiteral("Export this device's messages to a CSV file"));
    ButtonStyle::makeText(m_exportButton);
    connect(m_exportButton, &QPushButton::clicked, this, &MessagesScreen::showExportDialog);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(16, 8, 16, 0);
    tools->addStretch();
    tools->addWidget(m_exportButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addLayout(tools);
    layout->addWidget(m_body, 1);
    connect(m_cubit, &CubitBase::changed, this, &MessagesScreen::render);
    // The first render picks a page from the cubit's current state before the load starts; later
    // states arrive through changed.
    render();
    loadMessages();
}

int MessagesScreen::nextPage() const
{
    return m_cubit->state().nextPage;
}

bool MessagesScreen::isLoading() const
{
    return m_cubit->state().loading;
}

bool MessagesScreen::hasMorePages() const
{
    return m_cubit->state().hasMore;
}

QScrollBar* MessagesScreen::scrollBar() const
{
    return m_list->verticalScrollBar();
}

QCoro::Task<> MessagesScreen::loadMessages()
{
    QPointer<MessagesScreen> self(this);
    const ActionResult result = co_await m_cubit->loadNextPage();
    if (self && result.failed())
        MessageBar::showError(this, QStringLiteral("Error loading messages: ") + result.error);
}

void MessagesScreen::onScroll(int position)
{
    const QScrollBar* bar = scrollBar();
    // A load starts once the position is within kLoadMoreDistance of the maximum, and only when no
    // page is loading and more pages remain.
    if (position >= bar->maximum() - kLoadMoreDistance && !isLoading() && hasMorePages())
        loadMessages();
}

void MessagesScreen::render()
{
    const DeviceMessagesState& state = m_cubit->state();
    // The trailing progress row exists only once a message is shown (the first page has its own page).
    m_model->update(state.messages, state.hasMore && !state.messages.isEmpty());
    // The spinner widget is attached to the trailing row once; later renders find it through
    // indexWidget and keep it.
    if (m_model->hasMoreRow()) {
        const QModelIndex more = m_model->index(m_model->rowCount() - 1);
        if (!m_list->indexWidget(more)) {
            QWidget* row = spinnerRow(nullptr, 28);
            row->setObjectName(QStringLiteral("loadingMoreRow"));
            // setIndexWidget hands the row to the view, which is why it is created without a
            // parent.
            m_list->setIndexWidget(more, row);
        }
    }
    if (state.messages.isEmpty())
        m_body->setCurrentWidget(state.loading ? m_progressPage : m_emptyPage);
    else
        m_body->setCurrentWidget(m_list);
}

void MessagesScreen::showExportDialog()
{
    auto* dialog = new ExportOptionsDialog(QStringLiteral("Export Messages"),
                                           QStringLiteral("device-messages.csv"), {}, this);
    // The dialog deletes itself when closed, and open() shows it window-modal without blocking, so
    // the export starts from the accepted signal.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { exportMessages(dialog->path(), dialog->withByteOrderMark()); });
    dialog->open();
}

QCoro::Task<> MessagesScreen::exportMessages(QString path, bool withByteOrderMark)
{
    QPointer<MessagesScreen> self(this);
    // The button stays disabled for the whole export, so a second export cannot start on top of
    // this one; each path that ends with the screen still alive enables it again.
    m_exportButton->setEnabled(false);
    // The whole log, not only the pages scrolled to so far.
    while (self && m_cubit->state().hasMore) {
        const ActionResult result = co_await m_cubit->loadNextPage();
        if (!self)
            co_return;
        if (result.failed()) {
            m_exportButton->setEnabled(true);
            MessageBar::showError(this, QStringLiteral("Error loading messages: ") + result.error);
            co_return;
        }
        // An Ignored result ends the loop, and the rows below are built from the messages held at
        // that moment.
        if (result.outcome == ActionResult::Outcome::Ignored) // a page was already loading (a scroll)
            break;
    }
    if (!self)
        co_return;
    QList<MessageExportRow> rows;
    for (const DeviceMessage& message : m_cubit->state().messages)
        rows.append({m_deviceName, message.address, message.body,
                     message.isSent() ? QStringLiteral("sent") : message.type,
                     message.createdAt.toIsoString()});
    // The count is taken here because rows is moved into CsvExport::messages on the next line.
    const qsizetype count = rows.size();
    const QString error = co_await CsvExport::messages(path, std::move(rows), withByteOrderMark);
    if (!self)
        co_return;
    m_exportButton->setEnabled(true);
    // An empty error from CsvExport counts as success, and the bar then reports the row count, for
    // example "Exported 42 messages".
    if (error.isEmpty())
        MessageBar::show(this, QStringLiteral("Exported %1 messages").arg(count), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, error);
}
