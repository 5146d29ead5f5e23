#include "views/home/home_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "blocs/auth/session_expiry.h"
#include "blocs/home/home_cubit.h"
#include "blocs/notifications/notifications_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/platform/desktop_notifier.h"
#include "core/platform/window_settings.h"
#include "core/provided_objects.h"
#include "home_content_factory.h"
#include "repositories/service_client.h"
#include "views/home/home_app_bar.h"
#include "views/home/home_drawer.h"
#include "views/home/home_shortcuts.h"
#include "views/home/home_sidebar.h"
#include "views/home/notifications_menu.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/interrupted_job_prompt.h"
#include "widgets/window_raise.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcHome, "tavri.home", QtWarningMsg)

namespace {
// Developer diagnostics: who is signed in and what is being built.
void logSelection(const AuthState& auth, HomeScreenType type, bool superAdmin)
{
    if (!lcHome().isDebugEnabled())
        return;
    qCDebug(lcHome) << "auth state:" << stateName(auth);
    if (const auto* success = std::get_if<AuthSuccess>(&auth))
        qCDebug(lcHome) << "user id:" << success->user.id << "name:" << success->user.name
                        << "email:" << success->user.email << "type:" << success->user.userType
                        << "super admin:" << success->user.isSuperAdmin();
    qCDebug(lcHome) << "building" << toString(type) << "super admin:" << superAdmin;
    if (type == HomeScreenType::gateway)
        qCDebug(lcHome) << "building the gateway dashboard";
}
} // namespace

HomeScreen::HomeScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new HomeCubit(this)), m_auth(ProvidedObjects::of<AuthCubit>(parent)),
      m_expiry(ProvidedObjects::maybeOf<SessionExpiry>(parent))
{
    setObjectName(QStringLiteral("homeScreen"));
    // Everything inside the home shell (sidebar, top bar, feature screens) finds this HomeCubit, and the
    // numbers the clients screen hands to the bulk sending flow.
    auto* provided = new ProvidedObjects(this);
    provided->provide(*m_cubit);
    provided->provide(m_bulkRecipients);

    m_sidebar = new HomeSidebar(this);
    m_appBar = new HomeAppBar(this);
    m_contentArea = new QWidget(this);
    m_contentArea->setObjectName(QStringLiteral("homeContent"));
    m_contentLayout = new QVBoxLayout(m_contentArea);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_contentArea, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sidebar);
    layout->addLayout(column, 1);

    m_drawer = new HomeDrawer(this);
    connect(m_appBar, &HomeAppBar::menuRequested, m_drawer, &HomeDrawer::openPanel);
    connect(m_appBar, &HomeAppBar::avatarClicked, this,
            [this] { m_cubit->updateTab(HomeScreenType::profile); });
    connect(m_cubit, &CubitBase::changed, this, &HomeScreen::render);
    new HomeShortcuts(
        this, m_sidebar, [this] { return m_content; }, [this] { reloadContent(); });
    connect(&m_auth, &CubitBase::changed, m_appBar, &HomeAppBar::redraw);

    if (const auto* success = std::get_if<AuthSuccess>(&m_auth.state())) {
        // The entry this user had open at the end of the last run,
        if (auto* settings = ProvidedObjects::maybeOf<WindowSettings>(parent))
            m_cubit->rememberIn(*settings, success->user.email);
        // or, signed in again after the service ended the session, the one open then.
        if (m_expiry)
            if (const auto entry = m_expiry->takeReturnEntry(success->user.email))
                m_cubit->updateTab(*entry);
    }

    // What is new for the user, asked for while the shell lives (it goes at sign-out).
    if (auto* service = ProvidedObjects::maybeOf<ServiceClient>(parent)) {
        m_notifications = new NotificationsCubit(*service, this);
        connect(m_notifications, &CubitBase::changed, this,
                [this] { m_appBar->setNotificationCount(int(m_notifications->state().items.size())); });
        connect(m_appBar, &HomeAppBar::notificationsRequested, this, &HomeScreen::showNotifications);
        // New items while the window is not active also go to the desktop; a click comes back here.
        m_notifier = new DesktopNotifier(this);
        connect(m_notifications, &NotificationsCubit::arrived, this, &HomeScreen::notifyDesktop);
        connect(m_notifier, &DesktopNotifier::activated, this, [this](const QString& key) {
            const auto it = m_notified.constFind(key);
            if (it == m_notified.constEnd())
                return;
            raiseWindow(window());
            openNotification(*it);
        });
        m_notifications->start();
    }

    applyLayout(width() > kNarrowMaxWidth);
    render();
    // Signed in: a sending job this account left unfinished is offered again.
    if (SendJobs* jobs = ProvidedObjects::maybeOf<SendJobs>(parent))
        QTimer::singleShot(0, this, [this, jobs] { InterruptedJobPrompt::offer(*jobs, this); });
}

void HomeScreen::showNotifications()
{
    auto* menu = new NotificationsMenu(m_notifications->state().items, this);
    connect(menu, &NotificationsMenu::itemChosen, this, &HomeScreen::openNotification);
    // Looked at: what the panel showed is no longer new.
    connect(menu, &QMenu::aboutToHide, m_notifications, &NotificationsCubit::markSeen);
    QToolButton* bell = m_appBar->bell();
    menu->popup(bell->mapToGlobal(QPoint(bell->width() - menu->sizeHint().width(), bell->height())));
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}

void HomeScreen::notifyDesktop(const QList<NotificationItem>& items)
{
    if (window()->isActiveWindow())
        return;
    if (const auto* settings = ProvidedObjects::maybeOf<WindowSettings>(this);
        settings && !settings->desktopNotifications())
        return;
    for (const NotificationItem& item : items) {
        const QString key = QString::number(m_notified.size() + 1);
        m_notified.insert(key, item);
        const QString summary = item.kind == NotificationItem::Kind::email
                                    ? QStringLiteral("New e-mail from ") + item.title
                                    : QStringLiteral("SMS from ") + item.title;
        m_notifier->notify(summary, item.text, key);
    }
}

void HomeScreen::openNotification(const NotificationItem& item)
{
    const HomeScreenType entry =
        item.kind == NotificationItem::Kind::email ? HomeScreenType::mailbox : HomeScreenType::gateway;
    m_cubit->updateTab(entry);
    // Stays where it was when the shown screen keeps unsaved changes.
    if (m_shown == entry)
        openHomeItem(m_content, item);
}

HomeScreen::~HomeScreen()
{
    m_cubit->close();
    if (m_notifications)
        m_notifications->close();
    // The widgets go before the HomeCubit they were given (it was created first, so Qt would delete it
    // first).
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void HomeScreen::render()
{
    m_appBar->redraw();
    const HomeScreenType selected = m_cubit->selected();
    if (m_expiry)
        m_expiry->noteOpenEntry(selected);
    // A repeated selection keeps the screen that is shown; a new one builds its screen afresh, unless a
    // dialog or page of the shown one holds changes the user keeps editing (the selection goes back).
    if (m_shown == selected)
        return;
    if (m_content && m_shown && !DiscardChangesGuard::allowsLeave(m_content)) {
        m_cubit->updateTab(*m_shown);
        return;
    }
    showContent(selected);
}

void HomeScreen::showContent(HomeScreenType type)
{
    const bool superAdmin = isSuperAdmin(m_auth.state());
    logSelection(m_auth.state(), type, superAdmin);
    if (m_content) {
        // Later: the old screen may be the one whose click led here.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = buildHomeContent(type, superAdmin, m_contentArea);
    m_contentLayout->addWidget(m_content);
    m_content->show();
    m_shown = type;
}

void HomeScreen::reloadContent()
{
    if (m_shown)
        showContent(*m_shown);
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout(event->size().width() > kNarrowMaxWidth);
}

void HomeScreen::applyLayout(bool wide)
{
    if (wide == m_wide && m_sidebar->isVisibleTo(this) == wide)
        return;
    m_wide = wide;
    m_sidebar->setVisible(wide);
    m_appBar->setMenuButtonVisible(!wide);
    if (wide)
        m_drawer->dismiss();
}
