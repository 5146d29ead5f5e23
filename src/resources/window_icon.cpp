/*
 * Builds the window icon from the bundled app_icon picture, one pixmap per listed size, and
 * installs it for the application once a FirstPaint on the content reports a paint.
 */
#include "resources/window_icon.h"

#include "core/first_paint.h"
#include "resources/bundled_image.h"

#include <QGuiApplication>

QIcon WindowIcon::make()
{
    const QString name = QStringLiteral("app_icon");
    QIcon icon;
    for (const int side : sizes())
        icon.addPixmap(BundledImage::pixmap(name, QSize(side, side)));
    return icon;
}

void WindowIcon::setAfterFirstPaint(QWidget* content)
{
    QObject::connect(new FirstPaint(content), &FirstPaint::painted,
                     [] { QGuiApplication::setWindowIcon(WindowIcon::make()); });
}
