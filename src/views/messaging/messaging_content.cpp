/*
 * Builds the screen's heading and tab bar, then keeps one tab widget in the area below. Every
 * change of the bar's current index runs rebuild, which tears down the old tab and constructs the
 * new one. showTab therefore works only by setting the index. Each tab is built with this widget
 * as its parent.
 */
#include "views/messaging/messaging_content.h"

#include "blocs/messaging/messaging_cubit.h"
#include "views/messaging/bulk_sms_tab.h"
#include "views/messaging/message_history_tab.h"
#include "views/messaging/send_sms_tab.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

MessagingContent::MessagingContent(MessagingCubit& cubit, QWidget* parent) : QWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("messagingContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 0);
    layout->setSpacing(16);
    layout->addWidget(buildHeading());

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("messagingTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Messaging tabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(Icons::icon(QStringLiteral("send"), Palette::kBodyText), QStringLiteral("Send"));
    m_tabs->addTab(Icons::icon(QStringLiteral("people"), Palette::kBodyText), QStringLiteral("Bulk Send"));
    m_tabs->addTab(Icons::icon(QStringLiteral("history"), Palette::kBodyText), QStringLiteral("History"));
    m_tabs->setStyleSheet(Palette::sheet(QStringLiteral(
        "QTabBar::tab { padding: 10px 22px; font-size: 14px; color: @mutedText; background: transparent; "
        "border: none; border-bottom: 3px solid transparent; } "
        "QTabBar::tab:selected { color: @darkBlue; font-weight: 600; border-bottom: 3px solid @darkBlue; } "
        "QTabBar::tab:hover { background: @lightBlue; }")));
    // Connected only after the tabs are added: adding the first tab changes the current index, and
    // a rebuild at that point would use m_tabArea before it is created.
    connect(m_tabs, &QTabBar::currentChanged, this, &MessagingContent::rebuild);
    layout->addWidget(m_tabs);

    m_tabArea = new QVBoxLayout;
    m_tabArea->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_tabArea, 1);
    // Builds the first tab directly, since no currentChanged arrives after the connect.
    rebuild(m_tabs->currentIndex());
}

QWidget* MessagingContent::buildHeading()
{
    auto* heading = new QWidget(this);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel(heading);
    icon->setPixmap(Icons::pixmap(QStringLiteral("message"), Palette::kBlue, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Messaging"), heading);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    texts->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Send messages and view your SMS history"), heading);
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @iconGrey;")));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    return heading;
}

void MessagingContent::showTab(Tab tab)
{
    // Choosing the tab already shown rebuilds nothing, because QTabBar emits currentChanged only
    // when the index actually changes.
    m_tabs->setCurrentIndex(tab);
}

void MessagingContent::rebuild(int index)
{
    if (m_current) {
        if (m_current->isAncestorOf(QApplication::focusWidget()))
            m_tabs->setFocus();                           // the focus leaves with the old tab
        disconnect(m_cubit, nullptr, m_current, nullptr); // it reacts to nothing any more
        // Hidden at once but freed on a later turn of the event loop, so it stops being drawn yet
        // outlives the current call.
        m_current->hide();
        m_current->deleteLater();
        m_current = nullptr;
    }
    switch (index) {
    case Send:
        m_current = new SendSmsTab(*m_cubit, this);
        break;
    case BulkSend:
        m_current = new BulkSmsTab(*m_cubit, this);
        break;
    case History:
        m_current = new MessageHistoryTab(*m_cubit, this);
        break;
    default:
        // An index outside the three tabs, such as -1 on an empty bar, leaves the area with no
        // tab.
        return;
    }
    m_tabArea->addWidget(m_current);
    m_current->show();
    // The Tab key moves from the bar straight into the new tab's widgets.
    setTabOrder(m_tabs, m_current);
}
