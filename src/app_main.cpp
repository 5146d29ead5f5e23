#include "app_main.h"

#include "app_session.h"
#include "core/first_paint.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "repositories/service_address.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMainWindow>

Q_LOGGING_CATEGORY(lcStart, "tavri.start", QtWarningMsg)

QCoro::Task<MyApp*> AppMain::run(QMainWindow* window)
{
    LocalRepository* local = &LocalRepository::shared();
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
    // The session store opens once the splash screen is on screen: reaching the keyring loads its client
    // libraries, and a keyring may take a while to answer. The splash decides only once the store is open.
    if (!local->isOpen()) {
        QObject::connect(new FirstPaint(root), &FirstPaint::painted, [local] {
            if (!local->isOpen())
                local->open();
        });
    }
    co_return root;
}
