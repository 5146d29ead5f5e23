/*
 * Shows a keyring wait screen in the given window while the local session store opens, then
 * creates the process-wide session once and swaps in the root view. Each swap restores the
 * window's geometry, and a window closed during the wait ends the run with no view.
 */
#include "app_main.h"

#include "app_session.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "repositories/service_address.h"
#include "views/splash/keyring_wait_screen.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMainWindow>

Q_LOGGING_CATEGORY(lcStart, "tavri.start", QtWarningMsg)

QCoro::Task<MyApp*> AppMain::run(QMainWindow* window)
{
    QPointer<QMainWindow> guard(window);
    // Reading the stored session can wait for the keyring to be unlocked: the window says so meanwhile.
    const QRect before = window->geometry();
    // Replacing the central widget can change the window's geometry, so it is saved before and
    // restored after.
    window->setCentralWidget(new KeyringWaitScreen(window));
    window->setGeometry(before);
    LocalRepository* local = co_await LocalRepository::instance();
    // The window may be destroyed during the await; the guard then reads null.
    if (!guard)
        co_return nullptr;
    // A static created on the first run only; later runs reuse the same session, parented to the
    // application.
    static AppSession* session = [local] {
        if (ServiceAddress::insecureHttpAllowed())
            qCWarning(lcStart)
                << "TAVRI_ALLOW_INSECURE_HTTP=1: requests may go over unencrypted http to any host";
        return new AppSession(*local, QCoreApplication::instance());
    }();
    auto* root = new MyApp(*session);
    const QRect frame = window->geometry();
    window->setCentralWidget(root);
    window->setGeometry(frame);
    root->show();
    co_return root;
}
