/*
 * Keeps a translucent layer sized to its parent by filtering the parent's resize events, and
 * swallows mouse, key and Tab input while it is shown. showEvent remembers the covered control
 * that had focus and takes focus itself; hideEvent hands focus back through giveFocusBack, which
 * falls back to the first focusable covered control in the focus chain.
 */
#include "views/gateway/loading_overlay.h"

#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

LoadingOverlay::LoadingOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingOverlay"));
    // Mouse events that land on the layer stop here instead of passing up to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Loading"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new SpinnerWidget(40, Palette::kBlue, this), 0, Qt::AlignCenter);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

bool LoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Alpha 77 of 255 is about 30 % black.
    p.fillRect(rect(), QColor(0, 0, 0, 77));
}

void LoadingOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setGeometry(parentWidget()->rect());
    // Raising puts the layer above siblings created after it, which would otherwise paint and take
    // clicks on top of it.
    raise();
    // The window's focus widget, also while a dialog above it is active: that is where the focus returns.
    QWidget* focused = window()->focusWidget();
    // Only a control inside the covered area is remembered; focus elsewhere in the window, or
    // already on the layer, leaves the saved target empty.
    if (focused && focused != this && !isAncestorOf(focused) && isCovered(focused))
        m_previousFocus = focused;
    // Keyboard input would otherwise still reach the buttons under the layer.
    setFocus(Qt::OtherFocusReason);
}

void LoadingOverlay::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt would move the focus on with focusNextPrevChild, which the layer refuses while it covers.
    QWidget* focused = window()->focusWidget();
    // Focus is moved only when it sits on the layer or inside it; if it has gone elsewhere
    // meanwhile, it stays there.
    if (focused == this || isAncestorOf(focused))
        giveFocusBack();
    m_previousFocus = nullptr;
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    // Accepting every key keeps it from propagating up to the parent and its controls.
    event->accept();
}

bool LoadingOverlay::focusNextPrevChild(bool next)
{
    if (isVisible())
        return true; // Tab stays on the layer while it covers the screen
    return QWidget::focusNextPrevChild(next);
}

bool LoadingOverlay::isCovered(const QWidget* widget) const
{
    return widget && parentWidget()->isAncestorOf(widget);
}

bool LoadingOverlay::canTakeFocus(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

QWidget* LoadingOverlay::firstCoveredControl() const
{
    QWidget* area = parentWidget();
    // Walks the window's focus chain from the widget after the covered area and stops on coming
    // back to that area or at the chain's end.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (w != this && !isAncestorOf(w) && isCovered(w) && !w->focusProxy() && canTakeFocus(w))
            return w;
    }
    return nullptr;
}

void LoadingOverlay::giveFocusBack()
{
    // The QPointer is null once the saved control is deleted, and a control that has since been
    // hidden or disabled is passed over.
    QWidget* target = m_previousFocus && canTakeFocus(m_previousFocus) ? m_previousFocus.data() : nullptr;
    if (!target)
        target = firstCoveredControl();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}
