/*
 * Builds the history tab inside a card: the heading, the device selector, an export button, and a
 * stack of three pages (spinner, empty text, list). render runs on every change of the messaging
 * state, picks the page, and reloads the model only when the message or device list is really a
 * different one. A separate RecipientDirectoryCubit loads the clients, and their names go into the
 * model whenever its state changes. exportHistory builds CSV rows from the same state and writes
 * them asynchronously.
 */
#include "views/messaging/message_history_tab.h"

#include "blocs/export/csv_export.h"
#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/messaging/messaging_cubit.h"
#include "core/provided_objects.h"
#include "repositories/client_repository.h"
#include "views/messaging/device_selector.h"
#include "views/messaging/message_history_delegate.h"
#include "views/messaging/message_history_model.h"
#include "views/messaging/tab_heading.h"
#include "widgets/button_style.h"
#include "widgets/card_panel.h"
#include "widgets/export_options_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// The client repository is looked up through the parent, so the tab must be built under a widget
// whose ancestry provides a ClientRepository.
MessageHistoryTab::MessageHistoryTab(MessagingCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(&cubit),
      m_directory(new RecipientDirectoryCubit(ProvidedObjects::of<ClientRepository>(parent), this)),
      m_model(new MessageHistoryModel(this))
{
    setObjectName(QStringLiteral("messageHistoryTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 4, 0, 16);
    auto* card = new CardPanel(this);
    outer->addWidget(card);
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(16);
    layout->addWidget(new TabHeading(QStringLiteral("history"), QStringLiteral("Message History"),
                                     QStringLiteral("View your sent messages"), card));
    // EmptyBox keeps the drop-down in place while devices load; the page stack below shows its own
    // spinner.
    m_devices = new DeviceSelector(cubit, DeviceSelector::Loading::EmptyBox, card);
    layout->addWidget(m_devices);
    // Another device here shows its history at once; the send tabs are a click away, not a detour.
    connect(m_devices, &DeviceSelector::deviceChosen, this, [this] { m_cubit->loadMessageHistory(); });
    m_exportButton = new QPushButton(QStringLiteral("Export history"), card);
    m_exportButton->setObjectName(QStringLiteral("exportHistoryButton"));
    m_exportButton->setToolTip(QStringLiteral("Export the message history to a CSV file"));
    ButtonStyle::makeText(m_exportButton);
    connect(m_exportButton, &QPushButton::clicked, this, &MessageHistoryTab::showExportDialog);
    auto* tools = new QHBoxLayout;
    tools->addStretch();
    tools->addWidget(m_exportButton);
    layout->addLayout(tools);

    m_pages = new QStackedWidget(card);
    // Page order in the stack does not matter, because render and currentPage compare against the
    // page pointers.
    m_progress = new QWidget(m_pages);
    m_progress->setObjectName(QStringLiteral("historyProgress"));
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addWidget(new SpinnerWidget(40, Palette::kBlue, m_progress), 0, Qt::AlignCenter);
    m_pages->addWidget(m_progress);
    auto* empty = new QLabel(QStringLiteral("No messages yet"), m_pages);
    empty->setObjectName(QStringLiteral("noMessagesText"));
    empty->setTextFormat(Qt::PlainText);
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 16px; color: @mutedText;")));
    m_empty = empty;
    m_pages->addWidget(m_empty);
    m_list = new QListView(m_pages);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setAccessibleName(QStringLiteral("Message History"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new MessageHistoryDelegate(m_list));
    // Every row is kRowHeight high, so the view need not ask each row for its size.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows take the viewport's width: nothing ever scrolls sideways.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Adjust lays the rows out again on resize, so they follow the new width.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse tracking lets the delegate see hover and paint the hovered row.
    m_list->setMouseTracking(true);
    m_pages->addWidget(m_list);
    layout->addWidget(m_pages, 1);

    connect(m_cubit, &CubitBase::changed, this, &MessageHistoryTab::render);
    connect(m_directory, &CubitBase::changed, this,
            [this] { m_model->setClients(m_directory->state().clients); });
    m_directory->loadClients();
    // The first render shows whatever the state already holds, before any load starts.
    render();
    // Not while being built: the history is asked for once the tab is in place.
    QTimer::singleShot(0, this, [this] { m_cubit->loadMessageHistory(); });
}

QString MessageHistoryTab::currentPage() const
{
    if (m_pages->currentWidget() == m_progress)
        return QStringLiteral("progress");
    if (m_pages->currentWidget() == m_empty)
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

void MessageHistoryTab::render()
{
    const MessagingState& state = m_cubit->state();
    m_devices->render(state);
    // Loading wins over content: while the history loads, the spinner shows even if older messages
    // are held.
    QWidget* page = state.isLoadingHistory ? m_progress : state.messages.isEmpty() ? m_empty : m_list;
    // States copy their lists without copying the elements: the same data means the same rows, and the
    // list keeps its scroll position through unrelated changes (a send starting, a device chosen).
    const bool sameRows = state.messages.constData() == m_shownMessages.constData() &&
                          state.messages.size() == m_shownMessages.size() &&
                          state.devices.constData() == m_shownDevices.constData() &&
                          state.devices.size() == m_shownDevices.size();
    if (!sameRows) {
        m_shownMessages = state.messages;
        m_shownDevices = state.devices;
        m_model->setContent(state.messages, state.devices);
    }
    // Focus leaves the list before the list is hidden, so it never stays on an invisible widget.
    if (page != m_list && m_list->hasFocus())
        m_pages->setFocus();
    m_pages->setCurrentWidget(page);
    // Export is offered only while the list shows, so never during a load or when there are no
    // messages.
    m_exportButton->setEnabled(page == m_list);
}

void MessageHistoryTab::showExportDialog()
{
    auto* dialog = new ExportOptionsDialog(QStringLiteral("Export History"),
                                           QStringLiteral("message-history.csv"), {}, this);
    // The dialog deletes itself once closed, and the accepted handler runs while it still exists,
    // so it can read path().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { exportHistory(dialog->path(), dialog->withByteOrderMark()); });
    dialog->open();
}

QCoro::Task<> MessageHistoryTab::exportHistory(QString path, bool withByteOrderMark)
{
    // Catches the tab being destroyed while the write is awaited, for example after a tab switch.
    QPointer<MessageHistoryTab> self(this);
    // All rows are built before the first co_await, so this state reference is only read while the
    // tab certainly exists.
    const MessagingState& state = m_cubit->state();
    QHash<qint64, QString> deviceNames;
    for (const DeviceModel& device : state.devices)
        deviceNames.insert(device.id, device.name);
    QList<MessageExportRow> rows;
    rows.reserve(state.messages.size());
    for (const SmsModel& sms : state.messages) {
        // Uses the sent time when there is one, otherwise the creation time.
        const DateTime& time = sms.sentAt ? *sms.sentAt : sms.createdAt;
        // A device missing from the list gives an empty device column, unlike the row tag, which
        // falls back to the first device.
        rows.append({deviceNames.value(sms.deviceId), sms.address, sms.body, sms.status, time.toIsoString()});
    }
    // The count is kept because rows is moved into the export.
    const qsizetype count = rows.size();
    // Disabled for the duration of the write; render afterwards enables it again according to the
    // page shown.
    m_exportButton->setEnabled(false);
    const QString error = co_await CsvExport::messages(path, std::move(rows), withByteOrderMark);
    if (!self)
        co_return;
    render();
    if (error.isEmpty())
        MessageBar::show(this, QStringLiteral("Exported %1 messages").arg(count), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, error);
}
