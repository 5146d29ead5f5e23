#pragma once

#include <QWidget>

class AuthRepository;
class CampaignRepository;
class ClientRepository;
class DashboardRepository;
class Navigator;
class ProvidedObjects;
class ShortUrlRepository;
class TemplateRepository;

// The application root: provides the state holders and repositories to every screen and dialog
// below it and holds the route stack, which starts on "/".
class MyApp : public QWidget
{
    Q_OBJECT
public:
    MyApp(AuthRepository& authRepository, ClientRepository& clientRepository,
          CampaignRepository& campaignRepository, DashboardRepository& dashboardRepository,
          TemplateRepository& templateRepository, ShortUrlRepository& shortUrlRepository,
          QWidget* parent = nullptr);

    Navigator* navigator() const { return m_navigator; }
    ProvidedObjects* providedObjects() const { return m_provided; }

private:
    void defineRoutes();

    ProvidedObjects* m_provided;
    Navigator* m_navigator;
};
