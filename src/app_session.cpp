#include "app_session.h"

AppSession::AppSession(LocalRepository& localRepository, QObject* parent)
    : QObject(parent), local(localRepository), service(local, eventBus), auth(service, local),
      clients(service), campaigns(service), dashboard(service), templates(service), shortUrls(service)
{
}
