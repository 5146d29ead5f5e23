#include "resources/window_icon.h"

#include "resources/bundled_image.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// Watches the application's events until `content` (or a widget inside it) paints, then sets the icon
// after that frame and removes itself.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget* content) : QObject(content), m_content(content)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_done || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != m_content && !m_content->isAncestorOf(widget))
            return false;
        m_done = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the frame being painted reaches the screen first.
        QTimer::singleShot(0, this, [this] {
            QGuiApplication::setWindowIcon(WindowIcon::make());
            deleteLater();
        });
        return false;
    }

private:
    QWidget* m_content;
    bool m_done = false;
};
} // namespace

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
    new FirstPaintWatch(content);
}
