#include "views/gateway/messages_screen.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/error_text.h"
#include "core/json_reader.h"
#include "core/navigator.h"
#include "repositories/gateway_repository.h"
#include "views/gateway/message_card.h"
#include "views/gateway/messages_app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMessages, "tavri.gateway.messages", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {
const QColor kSpinnerBlue = Palette::kBlue;

// What a card shows of one element of "data"; "created_at" is required, the rest have defaults.
struct MessageEntry
{
    QString address;
    QString body;
    QString type;
    DateTime createdAt;

    static MessageEntry fromJson(const QJsonObject& json)
    {
        return {JsonReader::optionalString(json, "address"_L1).value_or(QString()),
                JsonReader::optionalString(json, "body"_L1).value_or(QString()),
                JsonReader::optionalString(json, "type"_L1).value_or(u"sent"_s),
                JsonReader::requiredDateTime(json, "created_at"_L1)};
    }
};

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
    : QWidget(parent), m_cubit(&cubit), m_deviceId(deviceId)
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

    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("messagesScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("messagesList"));
    list->setStyleSheet(Palette::sheet(QStringLiteral("#messagesList { background: @headerGrey; }")));
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setContentsMargins(16, 16, 16, 16);
    m_listLayout->setSpacing(8);
    m_moreRow = spinnerRow(list, 28);
    m_moreRow->setObjectName(QStringLiteral("loadingMoreRow"));
    m_listLayout->addWidget(m_moreRow);
    m_listLayout->addStretch();
    m_scroll->setWidget(list);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MessagesScreen::onScroll);

    m_body->addWidget(m_progressPage);
    m_body->addWidget(m_emptyPage);
    m_body->addWidget(m_scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addWidget(m_body, 1);
    render();
    loadMessages();
}

QScrollBar* MessagesScreen::scrollBar() const
{
    return m_scroll->verticalScrollBar();
}

QCoro::Task<> MessagesScreen::loadMessages()
{
    if (m_loading || !m_cubit)
        co_return;
    QPointer<MessagesScreen> self(this);
    QPointer<GatewayCubit> cubit = m_cubit;
    m_loading = true;
    render();
    try {
        const QJsonObject object = co_await cubit->getDeviceMessages(m_deviceId, m_nextPage);
        if (!self)
            co_return;
        const QJsonValue data = object.value("data"_L1);
        QList<QJsonObject> page;
        if (!data.isNull() && !data.isUndefined()) {
            if (!data.isArray())
                throw JsonTypeError(u"data"_s, u"array"_s, JsonReader::typeName(data.type()));
            for (const QJsonValue& element : data.toArray())
                page.append(element.toObject());
        }
        appendCards(page);
        m_messages.append(page);
        ++m_nextPage;
        m_hasMore = page.size() >= GatewayRepository::kMessagesPerPage;
        m_loading = false;
        render();
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcMessages).noquote() << "Error loading messages:" << text;
        m_loading = false;
        render();
        MessageBar::showError(this, QStringLiteral("Error loading messages: ") + text);
    }
}

void MessagesScreen::appendCards(const QList<QJsonObject>& page)
{
    // Every element is read before any is shown, so a bad element fails the whole page.
    QList<MessageEntry> entries;
    entries.reserve(page.size());
    for (const QJsonObject& json : page)
        entries.append(MessageEntry::fromJson(json));
    QWidget* list = m_scroll->widget();
    for (const MessageEntry& e : entries) {
        auto* card = new MessageCard(e.address, e.body, e.type, e.createdAt, list);
        m_listLayout->insertWidget(m_listLayout->indexOf(m_moreRow), card);
    }
}

void MessagesScreen::onScroll(int position)
{
    const QScrollBar* bar = scrollBar();
    if (position >= bar->maximum() - kLoadMoreDistance && !m_loading && m_hasMore)
        loadMessages();
}

void MessagesScreen::render()
{
    m_moreRow->setVisible(m_hasMore);
    if (m_messages.isEmpty())
        m_body->setCurrentWidget(m_loading ? m_progressPage : m_emptyPage);
    else
        m_body->setCurrentWidget(m_scroll);
}
