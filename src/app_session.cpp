#include "app_session.h"

#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "repositories/http_transfer.h"

AppSession::AppSession(LocalRepository& localRepository, QObject* parent)
    : QObject(parent), local(localRepository), service(local, eventBus), auth(service, local),
      clients(service), campaigns(service), dashboard(service), templates(service), shortUrls(service)
{
    auth.setSignOutHook(&AppSession::clearSessionTraces);
}

void AppSession::clearSessionTraces()
{
    // A token or key copied during the session, unless the user has copied something else since.
    PlatformServices::clipboard().clearSecret();
    // Cookies the service may have set, cached credentials and open connections.
    HttpTransfer::clearSessionState();
}
