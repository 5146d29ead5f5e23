#pragma once

#include <QObject>

class QTimer;
class QWidget;
class WindowSettings;

// Keeps a top-level window's size, place and maximised state in WindowSettings: restored when attached (on
// the screens there are now), saved a moment after each change and when the window closes. The settings are
// also provided to the window's widgets (ProvidedObjects), for the home entry each user had open.
class WindowMemory : public QObject
{
    Q_OBJECT
public:
    // Before the window is shown. settings outlives the window.
    static WindowMemory* attach(QWidget* window, WindowSettings& settings);

    // Writes the placement now.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowMemory(QWidget* window, WindowSettings& settings);
    void restore();

    QWidget* m_window;
    WindowSettings& m_settings;
    QTimer* m_saveLater;
};
