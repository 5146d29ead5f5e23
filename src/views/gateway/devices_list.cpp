/*
 * Switches among four stacked pages (blank, error, empty and scrolling cards) to match the
 * GatewayCubit's state, re-rendering on each change signal. Each render that shows cards discards
 * the previous card host and builds new cards from the loaded devices. Card signals are wired as
 * follows: toggling status calls updateDeviceStatus, deleting goes through a confirmation dialog
 * to deleteDevice, and messages and send SMS are re-emitted with the device. The cubit is held in
 * a QPointer, and every call is guarded in case the cubit has already been destroyed.
 */
#include "views/gateway/devices_list.h"

#include "blocs/gateway/gateway_cubit.h"
#include "views/gateway/device_card.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Word wrap and centring keep long error messages readable within the page width.
QLabel* centredLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QLabel* iconLabel(const QString& kind, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Icons::pixmap(kind, color, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Every page has to exist before the first render(), which chooses among them.
DevicesList::DevicesList(GatewayCubit& cubit, QWidget* parent) : QStackedWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("devicesList"));
    m_blankPage = new QWidget(this);
    m_errorPage = buildErrorPage();
    m_emptyPage = buildEmptyPage();
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("deviceCardsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the cards' controls take the focus
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    addWidget(m_blankPage);
    addWidget(m_errorPage);
    addWidget(m_emptyPage);
    addWidget(m_scroll);
    // The view re-renders on every state change, not only when the device list changes.
    connect(&cubit, &CubitBase::changed, this, &DevicesList::render);
    render();
}

QWidget* DevicesList::buildErrorPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("devicesErrorPage"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(iconLabel(QStringLiteral("error_outline"), Palette::kError, 56, page));
    m_errorText =
        centredLabel(QString(), Palette::sheet(QStringLiteral("font-size: 15px; color: @error;")), page);
    m_errorText->setObjectName(QStringLiteral("devicesErrorText"));
    layout->addWidget(m_errorText);
    auto* retry = new QPushButton(QStringLiteral("Retry"), page);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(QStringLiteral("Retry"));
    retry->setProperty("primary", true);
    retry->setMinimumWidth(120);
    // The cubit is held by QPointer, so the lambda checks it before retrying the load.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (m_cubit)
            m_cubit->loadDevices();
    });
    layout->addSpacing(8);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget* DevicesList::buildEmptyPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("devicesEmptyPage"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(iconLabel(QStringLiteral("phone_android"), Palette::kTrackGrey, 72, page));
    auto* title = centredLabel(
        QStringLiteral("No devices registered"),
        Palette::sheet(QStringLiteral("font-size: 18px; font-weight: 600; color: @iconGrey;")), page);
    title->setObjectName(QStringLiteral("noDevicesTitle"));
    layout->addWidget(title);
    auto* hint = centredLabel(QStringLiteral("Register your first device to start sending SMS"),
                              Palette::sheet(QStringLiteral("font-size: 13px; color: @hintGrey;")), page);
    hint->setObjectName(QStringLiteral("noDevicesHint"));
    layout->addWidget(hint);
    layout->addStretch();
    return page;
}

// The error state shows its message. A loaded state shows either the empty page or the cards. Any
// other state shows the blank page and drops the cards.
void DevicesList::render()
{
    if (!m_cubit)
        return;
    const GatewayState& state = m_cubit->state();
    if (const auto* error = std::get_if<GatewayError>(&state)) {
        m_errorText->setText(QStringLiteral("Error: ") + error->message);
        setCurrentWidget(m_errorPage);
    } else if (const auto* loaded = std::get_if<GatewayLoaded>(&state)) {
        if (loaded->devices.isEmpty()) {
            showCards({});
            setCurrentWidget(m_emptyPage);
        } else {
            showCards(loaded->devices);
            setCurrentWidget(m_scroll);
        }
    } else {
        // The previous cards disappear while a reload runs.
        showCards({});
        setCurrentWidget(m_blankPage);
    }
}

void DevicesList::showCards(const QList<DeviceModel>& devices)
{
    // This skips a rebuild when there is nothing to show and the current host is already empty, as
    // happens on repeated loading renders.
    if (m_cardsHost && devices.isEmpty() && m_flow->count() == 0)
        return;
    if (m_cardsHost) {
        // Later, and taken out first (setWidget would delete it at once): a card's own click may lead here.
        m_scroll->takeWidget();
        m_cardsHost->hide();
        m_cardsHost->deleteLater();
    }
    // The new host has no parent yet; setWidget below reparents it into the scroll area.
    m_cardsHost = new QWidget;
    m_cardsHost->setObjectName(QStringLiteral("deviceCards"));
    m_cardsHost->setStyleSheet(QStringLiteral("#deviceCards { background: transparent; }"));
    m_flow = new FlowLayout(m_cardsHost, 16);
    m_flow->setContentsMargins(0, 0, 0, 16);
    // A single clock reading is shared, so every card's "Last seen" is measured from the same
    // instant.
    const QDateTime now = QDateTime::currentDateTime();
    for (const DeviceModel& device : devices) {
        auto* card = new DeviceCard(device, m_cardsHost, now);
        // The id and the flag are copied when the card is built. For a device built as active, the
        // click asks for false, whatever the switch now shows.
        connect(card, &DeviceCard::statusToggleRequested, this,
                [this, id = device.id, active = device.isActive] {
                    if (m_cubit)
                        m_cubit->updateDeviceStatus(id, !active);
                });
        // The device is captured by value because the card, and the list it came from, may be gone
        // before the dialog closes.
        connect(card, &DeviceCard::deleteRequested, this, [this, device] { confirmDelete(device); });
        connect(card, &DeviceCard::messagesRequested, this,
                [this, device] { emit messagesRequested(device); });
        connect(card, &DeviceCard::sendSmsRequested, this, [this, device] { emit sendSmsRequested(device); });
        m_flow->addWidget(card);
    }
    m_scroll->setWidget(m_cardsHost);
}

// This walks the flow's items in order and keeps only those whose widget is a DeviceCard.
QList<DeviceCard*> DevicesList::cards() const
{
    QList<DeviceCard*> result;
    if (!m_cardsHost)
        return result;
    for (int i = 0; i < m_flow->count(); ++i)
        if (auto* card = qobject_cast<DeviceCard*>(m_flow->itemAt(i)->widget()))
            result.append(card);
    return result;
}

// Builds a non-blocking confirmation dialog that deletes itself on close. Only acceptance calls
// deleteDevice, with the id copied at the time the dialog was opened.
void DevicesList::confirmDelete(const DeviceModel& device)
{
    auto* dialog = new ConfirmDeleteDialog(
        QStringLiteral("Delete Device"),
        ConfirmDeleteDialog::quotedQuestion(device.name, QStringLiteral("This action cannot be undone.")),
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, id = device.id] {
        if (m_cubit)
            m_cubit->deleteDevice(id);
    });
    dialog->open();
}
