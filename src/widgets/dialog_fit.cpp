#include "widgets/dialog_fit.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

QScrollArea* DialogFit::install(QDialog* dialog, QWidget* body)
{
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("dialogBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // not a Tab stop of its own: the fields inside are
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(body);
    new DialogFit(dialog, scroll);
    return scroll;
}

int DialogFit::fittingWidth(const QWidget* parent, int preferred)
{
    const QWidget* window = parent ? parent->window() : nullptr;
    if (!window)
        return preferred;
    // The dialog's frame is not known before it shows: its window manager borders are taken to be as wide as
    // the window's own.
    const int frame = window->frameGeometry().width() - window->width();
    return std::max(1, std::min(preferred, window->width() - 2 * kMargin - frame));
}

DialogFit::DialogFit(QDialog* dialog, QScrollArea* scroll)
    : QObject(dialog), m_dialog(dialog), m_scroll(scroll)
{
    m_dialog->installEventFilter(this);
    m_scroll->widget()->installEventFilter(this);
}

bool DialogFit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_dialog) {
        if (type == QEvent::Show) {
            // The window it opens over may change while hidden; follow the one it shows over.
            QWidget* window = m_dialog->parentWidget() ? m_dialog->parentWidget()->window() : nullptr;
            if (window != m_window) {
                if (m_window)
                    m_window->removeEventFilter(this);
                m_window = window;
                if (m_window)
                    m_window->installEventFilter(this);
            }
            fit();
        } else if (type == QEvent::Resize && m_dialog->isVisible()) {
            centre();
        } else if (type == QEvent::LayoutRequest) {
            scheduleFit();
        }
    } else if (watched == m_scroll->widget()) {
        if (type == QEvent::LayoutRequest)
            scheduleFit();
    } else if (watched == m_window && type == QEvent::Resize) {
        scheduleFit();
    }
    return QObject::eventFilter(watched, event);
}

QRect DialogFit::room() const
{
    QRect area;
    if (m_window)
        area = m_window->geometry();
    else if (QScreen* screen = m_dialog->screen())
        area = screen->availableGeometry();
    return area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

void DialogFit::scheduleFit()
{
    if (m_fitPending || !m_dialog->isVisible())
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitPending = false;
            if (m_dialog->isVisible())
                fit();
        },
        Qt::QueuedConnection);
}

void DialogFit::fit()
{
    QLayout* layout = m_dialog->layout();
    if (!layout)
        return;
    layout->activate();
    const QRect area = room();
    const int frame = m_dialog->frameGeometry().height() - m_dialog->height();

    // The body's height: what it asks for, within what the window leaves once the rest of the dialog is in.
    const QWidget* body = m_scroll->widget();
    const int bodyWidth = m_scroll->width() - 2 * m_scroll->frameWidth();
    const int wanted =
        (body->hasHeightForWidth() ? body->heightForWidth(bodyWidth) : body->sizeHint().height()) +
        2 * m_scroll->frameWidth();
    // What the layout gives the scroll area now; the rest of the dialog keeps its height.
    const int current =
        std::clamp(m_scroll->sizeHint().height(), m_scroll->minimumHeight(), m_scroll->maximumHeight());
    const int rest = std::max(0, layout->totalSizeHint().height() - current);
    const int fitting = std::max(kMinBodyHeight, area.height() - frame - rest);
    const int height = std::min(wanted, fitting);
    if (height != m_scroll->minimumHeight() || height != m_scroll->maximumHeight())
        m_scroll->setFixedHeight(height);
    layout->activate();

    // A dialog whose layout leaves its size alone follows its content's height too.
    if (layout->sizeConstraint() != QLayout::SetFixedSize) {
        const int dialogHeight =
            std::max(layout->totalMinimumSize().height(), layout->totalSizeHint().height());
        if (dialogHeight != m_dialog->height())
            m_dialog->resize(m_dialog->width(), dialogHeight);
    }
    centre();
}

void DialogFit::centre()
{
    const QRect area = room();
    if (area.isEmpty())
        return;
    const QSize size = m_dialog->frameGeometry().size();
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // Wider or taller than the room: its top left corner stays inside, the title and close button with it.
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
    if (size.width() > area.width())
        topLeft.setX(area.left() + (area.width() - size.width()) / 2);
    if (size.height() > area.height())
        topLeft.setY(area.top());
    if (topLeft != m_dialog->frameGeometry().topLeft())
        m_dialog->move(topLeft);
}
