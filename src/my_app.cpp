#include "my_app.h"

#include "app_session.h"
#include "blocs/auth/auth_cubit.h"
#include "blocs/auth/session_expiry.h"
#include "blocs/mailbox/mailbox_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/cursor_theme.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/local_repository.h"
#include "resources/window_icon.h"
#include "views/auth/forgot_password_screen.h"
#include "views/auth/login_screen.h"
#include "views/auth/signup_screen.h"
#include "views/home/home_screen.h"
#include "views/splash/splash_screen.h"
#include "widgets/app_style.h"
#include "widgets/combo_box_accessible.h"
#include "widgets/context_menu_key.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/html_renderer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

MyApp::MyApp(AppSession& session, QWidget* parent)
    : QWidget(parent), m_provided(new ProvidedObjects(this)), m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("Tavri SMS"));
    // The look is set once here: the hand cursor over buttons, the brand style for every screen below.
    CursorTheme::install();
    // Shift+F10 opens context menus everywhere, as the Menu key does.
    ContextMenuKey::install();
    // Every drop-down is announced by its label.
    ComboBoxAccessible::installFactory();
    setStyleSheet(AppStyle::sheet());

    m_provided->provide(session.local);
    m_provided->provide(session.eventBus);
    m_provided->provide(session.service);
    m_provided->provide(session.auth);
    m_provided->provide(session.clients);
    m_provided->provide(session.campaigns);
    m_provided->provide(session.dashboard);
    m_provided->provide(session.templates);
    m_provided->provide(session.shortUrls);
    m_provided->provideLazy<AuthCubit>(
        [s = &session] { return std::make_unique<AuthCubit>(s->auth, s->local); },
        [](AuthCubit& cubit) { cubit.close(); });
    // The application-wide mailbox state holder, for whatever runs outside the mailbox screen (which makes
    // its own).
    m_provided->provideLazy<MailboxCubit>(
        [s = &session] { return std::make_unique<MailboxCubit>(s->service); },
        [](MailboxCubit& cubit) { cubit.close(); });

    // A session the service ended takes the user to sign-in, whatever screen or dialog is open.
    auto* expiry = new SessionExpiry(session.eventBus, *m_provided->find<AuthCubit>(), session.auth, this);
    m_provided->provide(*expiry);
    connect(expiry, &SessionExpiry::expired, this, [this] {
        HtmlRenderer::clearCache();
        m_navigator->pushNamedAndRemoveAll(QStringLiteral("/login"));
    });
    // The sending jobs live as long as the window: leaving a dialog or a screen does not stop one.
    m_provided->provideLazy<SendJobs>(
        [s = &session] { return std::make_unique<SendJobs>(s->service, s->local); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    defineRoutes();
    m_navigator->pushNamed(QStringLiteral("/"));
    // The window icon is no part of the splash screen or of the screen that follows it (sign-in or home): it
    // is drawn once that screen is on screen.
    connect(
        m_navigator, &Navigator::routeChanged, this, [this] { WindowIcon::setAfterFirstPaint(this); },
        Qt::SingleShotConnection);
}

void MyApp::closeEvent(QCloseEvent* event)
{
    confirmClose(event);
}

void MyApp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // As the content of a main window, the window's close is the one that counts: a child widget is not
    // asked when its window closes.
    if (QWidget* top = window(); top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
}

bool MyApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Close && watched == window()) {
        auto* close = static_cast<QCloseEvent*>(event);
        confirmClose(close);
        return !close->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void MyApp::confirmClose(QCloseEvent* event)
{
    // Changes first: nothing is lost silently, and a job left running is the lesser question.
    if (!m_changesDiscarded) {
        const QList<DiscardChangesGuard*> changed = DiscardChangesGuard::changedIn(this);
        if (!changed.isEmpty()) {
            QPointer<DiscardChangesGuard> first(changed.first());
            const bool discard = DiscardChangesGuard::ask(first->root());
            if (!discard) {
                event->ignore();
                if (first)
                    first->bringToFront();
                return;
            }
            m_changesDiscarded = true;
        }
    }
    SendJobs* jobs = m_provided->find<SendJobs>();
    if (m_quitConfirmed || !jobs || !jobs->isRunning()) {
        if (m_changesDiscarded) {
            for (DiscardChangesGuard* guard : DiscardChangesGuard::changedIn(this))
                guard->discard();
            m_changesDiscarded = false;
        }
        event->accept();
        return;
    }
    event->ignore();
    auto* ask =
        new QMessageBox(QMessageBox::Question, tr("Sending in progress"),
                        tr("A sending job is under way. Quitting pauses it; it can be resumed at the next "
                           "sign-in."),
                        QMessageBox::NoButton, this);
    ask->setObjectName(QStringLiteral("quitWhileSendingPrompt"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* quit = ask->addButton(tr("Pause and quit"), QMessageBox::AcceptRole);
    QPushButton* keep = ask->addButton(tr("Keep the app open"), QMessageBox::RejectRole);
    quit->setAccessibleName(quit->text());
    keep->setAccessibleName(keep->text());
    ask->setDefaultButton(keep);
    ask->setEscapeButton(keep);
    // The app stays open: the changes stay too, and the next close asks about them again.
    connect(keep, &QPushButton::clicked, this, [this] { m_changesDiscarded = false; });
    connect(quit, &QPushButton::clicked, this, [this, jobs] {
        if (jobs->current())
            jobs->current()->pause();
        m_quitConfirmed = true;
        window()->close();
    });
    ask->open();
}

void MyApp::defineRoutes()
{
    m_navigator->addRoute(QStringLiteral("/"), [](QWidget* parent) { return new SplashScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/login"), [](QWidget* parent) { return new LoginScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/signup"),
                          [](QWidget* parent) { return new SignupScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/forgot-password"),
                          [](QWidget* parent) { return new ForgotPasswordScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/home"), [](QWidget* parent) { return new HomeScreen(parent); });
}
