#pragma once

#include <QPointer>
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

protected:
    // When a dialog or the template editor holds changes: "Discard changes?" ("Keep editing" keeps the
    // window and brings the changed one to the front); then, while a sending job runs: "Pause and quit" or
    // "Keep the app open". The changes are discarded only when the window closes.
    void closeEvent(QCloseEvent* event) override;
    // The same for the window MyApp is the content of.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Accepts event, or ignores it while a question is asked or after "Keep editing".
    void confirmClose(QCloseEvent* event);
    void defineRoutes();

    ProvidedObjects* m_provided;
    Navigator* m_navigator;
    QPointer<QWidget> m_watchedWindow;
    bool m_quitConfirmed = false;
    bool m_changesDiscarded = false; // "Discard" was chosen; the window has yet to close
};
