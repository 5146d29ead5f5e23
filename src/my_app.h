#pragma once

#include <QWidget>

class AppSession;
class Navigator;
class ProvidedObjects;

// The application root: provides the state holders and repositories to every screen and dialog
// below it and holds the route stack, which starts on "/".
class MyApp : public QWidget
{
    Q_OBJECT
public:
    // session outlives the root.
    explicit MyApp(AppSession& session, QWidget* parent = nullptr);

    Navigator* navigator() const { return m_navigator; }
    ProvidedObjects* providedObjects() const { return m_provided; }

private:
    void defineRoutes();

    ProvidedObjects* m_provided;
    Navigator* m_navigator;
};
