#include "widgets/window_raise.h"

#include <QWidget>

// Brings a window forward. A null window is ignored. A minimised one loses only its minimised flag
// and is marked active, and then the window is shown, raised and activated.
void raiseWindow(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
