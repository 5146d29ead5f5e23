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
    p.fillRect(rect(), QColor(0, 0, 0, 77));
}

void LoadingOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setGeometry(parentWidget()->rect());
    raise();
    // Keyboard input would otherwise still reach the buttons under the layer.
    setFocus(Qt::OtherFocusReason);
}

void LoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

bool LoadingOverlay::focusNextPrevChild(bool)
{
    return true;
}
