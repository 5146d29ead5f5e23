#include "app_main.h"

#include "my_app.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/local_repository.h"
#include "repositories/short_url_repository.h"
#include "repositories/template_repository.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace {
// The session context and the repositories around it, alive until the application object goes.
class AppEnvironment : public QObject
{
public:
    explicit AppEnvironment(LocalRepository& local)
        : QObject(QCoreApplication::instance()), auth(local), clients(auth), campaigns(auth), dashboard(auth),
          templates(auth), shortUrls(auth)
    {
    }

    AuthRepository auth;
    ClientRepository clients;
    CampaignRepository campaigns;
    DashboardRepository dashboard;
    TemplateRepository templates;
    ShortUrlRepository shortUrls;
};
} // namespace

QCoro::Task<MyApp*> AppMain::run(QMainWindow* window)
{
    QPointer<QMainWindow> guard(window);
    LocalRepository* local = co_await LocalRepository::instance();
    if (!guard)
        co_return nullptr;
    static AppEnvironment* env = new AppEnvironment(*local);
    auto* root =
        new MyApp(env->auth, env->clients, env->campaigns, env->dashboard, env->templates, env->shortUrls);
    const QRect frame = window->geometry();
    window->setCentralWidget(root);
    window->setGeometry(frame);
    root->show();
    co_return root;
}
