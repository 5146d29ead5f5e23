#include "views/gateway/messages_screen.h"

#include "blocs/gateway/device_messages_cubit.h"
#include "core/navigator.h"
#include "views/gateway/device_message_list_model.h"
#include "views/gateway/message_card_delegate.h"
#include "views/gateway/messages_app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QColor kSpinnerBlue = Palette::kBlue;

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
    : QWidget(parent), m_cubit(new DeviceMessagesCubit(cubit, deviceId, this))
{
    setObjectName(QStringLiteral("messagesScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#messagesScreen { background: @headerGrey; }")));
    auto* appBar = new MessagesAppBar(deviceName, this);
    connect(appBar, &MessagesAppBar::backRequested, this, [this] {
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
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &MessagesScreen::onScroll);

    m_body->addWidget(m_progressPage);
    m_body->addWidget(m_emptyPage);
    m_body->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addWidget(m_body, 1);
    connect(m_cubit, &CubitBase::changed, this, &MessagesScreen::render);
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
    if (position >= bar->maximum() - kLoadMoreDistance && !isLoading() && hasMorePages())
        loadMessages();
}

void MessagesScreen::render()
{
    const DeviceMessagesState& state = m_cubit->state();
    // The trailing progress row exists only once a message is shown (the first page has its own page).
    m_model->update(state.messages, state.hasMore && !state.messages.isEmpty());
    if (m_model->hasMoreRow()) {
        const QModelIndex more = m_model->index(m_model->rowCount() - 1);
        if (!m_list->indexWidget(more)) {
            QWidget* row = spinnerRow(nullptr, 28);
            row->setObjectName(QStringLiteral("loadingMoreRow"));
            m_list->setIndexWidget(more, row);
        }
    }
    if (state.messages.isEmpty())
        m_body->setCurrentWidget(state.loading ? m_progressPage : m_emptyPage);
    else
        m_body->setCurrentWidget(m_list);
}
