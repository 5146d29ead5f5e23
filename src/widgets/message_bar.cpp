/*
 * Shows one transient coloured label at the bottom of the window that holds an anchor widget.
 * show() finds that window, retires any bar that current() finds there by its object name, then
 * builds a new bar as a direct child of the window. The constructor styles the bar by kind,
 * watches the window's resizes so place() keeps it centred, and starts a single-shot timer that
 * hides and deletes it. setLeadingIcon() adds a child label that place() also positions.
 */
#include "widgets/message_bar.h"

#include "widgets/palette.h"

#include <QEvent>

namespace {
QWidget* hostOf(QWidget* anchor)
{
    return anchor ? anchor->window() : nullptr;
}
} // namespace

MessageBar* MessageBar::show(QWidget* anchor, const QString& text, Kind kind, int durationMs)
{
    QWidget* host = hostOf(anchor);
    if (!host)
        return nullptr;
    // The old bar stays a child until the event loop deletes it, so its name is cleared to stop
    // current() from finding it instead of the new bar.
    if (MessageBar* old = current(anchor)) {
        old->hide();
        old->deleteLater();
        old->setObjectName(QString());
    }
    auto* bar = new MessageBar(host, text, kind, durationMs);
    // Qualified because the static show() hides QWidget::show() for calls on a MessageBar.
    bar->QLabel::show();
    // Raised so it is drawn over the window's other children.
    bar->raise();
    return bar;
}

MessageBar* MessageBar::current(QWidget* anchor)
{
    QWidget* host = hostOf(anchor);
    return host ? host->findChild<MessageBar*>(QStringLiteral("messageBar"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

MessageBar::MessageBar(QWidget* host, const QString& text, Kind kind, int durationMs)
    : QLabel(host), m_kind(kind)
{
    setObjectName(QStringLiteral("messageBar"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Error and Success pick their colours; Info gets kInfoBar.
    const QColor background = kind == Kind::Error     ? Palette::kError
                              : kind == Kind::Success ? Palette::kSuccess
                                                      : Palette::kInfoBar;
    setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; padding: 12px 16px; border-radius: 4px; "
                       "font-size: 14px; }")
            .arg(Palette::css(background)));
    // Lets eventFilter() re-place the bar when the window is resized.
    host->installEventFilter(this);
    place();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        hide();
        deleteLater();
    });
    m_timer.start(durationMs);
}

void MessageBar::setLeadingIcon(const QPixmap& pixmap)
{
    if (!m_icon) {
        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("messageBarIcon"));
        m_icon->setStyleSheet(QStringLiteral("QLabel { background: transparent; padding: 0; }"));
        // Runs only with the first icon, so the extra left padding that makes room for it is
        // appended once.
        setStyleSheet(styleSheet() + QStringLiteral(" QLabel#messageBar { padding-left: 44px; }"));
    }
    m_icon->setPixmap(pixmap);
    m_icon->adjustSize();
    m_icon->show(); // made after the bar was shown
    place();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    // Events are never consumed; other filters and the host still see them.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void MessageBar::place()
{
    QWidget* host = parentWidget();
    const int margin = 16;
    // A 1000 px window gives min(968, 720) = 720, placed at x = 140; a 100 px window gives 68,
    // raised to 100 by the next line.
    const int width = qMin(host->width() - 2 * margin, 720);
    setFixedWidth(qMax(width, 100));
    adjustSize();
    move((host->width() - this->width()) / 2, host->height() - height() - margin);
    if (m_icon)
        m_icon->move(16, (height() - m_icon->height()) / 2);
}
