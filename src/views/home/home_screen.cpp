#include "views/home/home_screen.h"

#include "blocs/auth/auth_cubit.h"
#include "blocs/home/home_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/provided_objects.h"
#include "home_content_factory.h"
#include "views/home/home_app_bar.h"
#include "views/home/home_drawer.h"
#include "views/home/home_sidebar.h"
#include "widgets/interrupted_job_prompt.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QTimer>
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
    : QWidget(parent), m_cubit(new HomeCubit(this)), m_auth(ProvidedObjects::of<AuthCubit>(parent))
{
    setObjectName(QStringLiteral("homeScreen"));
    // Everything inside the home shell (sidebar, top bar, feature screens) finds this HomeCubit.
    (new ProvidedObjects(this))->provide(*m_cubit);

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
    connect(&m_auth, &CubitBase::changed, m_appBar, &HomeAppBar::redraw);

    applyLayout(width() > kNarrowMaxWidth);
    render();
    // Signed in: a sending job this account left unfinished is offered again.
    if (SendJobs* jobs = ProvidedObjects::maybeOf<SendJobs>(parent))
        QTimer::singleShot(0, this, [this, jobs] { InterruptedJobPrompt::offer(*jobs, this); });
}

HomeScreen::~HomeScreen()
{
    m_cubit->close();
    // The widgets go before the HomeCubit they were given (it was created first, so Qt would delete it
    // first).
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void HomeScreen::render()
{
    m_appBar->redraw();
    const HomeScreenType selected = m_cubit->selected();
    // A repeated selection keeps the screen that is shown; a new one builds its screen afresh.
    if (m_shown != selected)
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
