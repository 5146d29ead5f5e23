/*
 * An overlay over its parent that animates m_progress between 0 (hidden, sidebar off the left
 * edge) and 1 (sidebar fully in). Each animation step repositions the sidebar and repaints the
 * backdrop. openPanel and closePanel start from the current progress, so a close during an opening
 * slides back from where it is. The finished handler hides the widget only if it is still closed.
 */
#include "views/home/home_drawer.h"

#include "views/home/home_sidebar.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

HomeDrawer::HomeDrawer(QWidget* parent)
    : QWidget(parent), m_sidebar(new HomeSidebar(this)), m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("homeDrawer"));
    setAccessibleName(QStringLiteral("Menu"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        place();
        update();
    });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    // Watching the parent lets place() follow its resizes while the panel is visible.
    parent->installEventFilter(this);
    // The chosen screen is what the user wants to see next: the panel makes way for it.
    connect(m_sidebar, &HomeSidebar::entryChosen, this, &HomeDrawer::closePanel);
}

void HomeDrawer::openPanel()
{
    if (m_open)
        return;
    m_open = true;
    show();
    raise();
    place();
    setFocus();
    m_slide->stop();
    // Starting from m_progress rather than 0 lets a reopen during a close continue smoothly.
    m_slide->setStartValue(m_progress);
    m_slide->setEndValue(1.0);
    m_slide->start();
}

void HomeDrawer::closePanel()
{
    if (!m_open)
        return;
    m_open = false;
    m_slide->stop();
    m_slide->setStartValue(m_progress);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

void HomeDrawer::dismiss()
{
    m_open = false;
    m_slide->stop();
    // Progress jumps straight to 0, so the next openPanel slides in from fully off-screen.
    m_progress = 0.0;
    hide();
}

void HomeDrawer::place()
{
    setGeometry(parentWidget()->rect());
    const int panelWidth = m_sidebar->minimumWidth(); // fixed: as wide as its entries need
    // The x position is −width × (1 − progress); for example, a width of 200 at progress 0.25
    // gives x = −150.
    m_sidebar->setGeometry(qRound(-panelWidth * (1.0 - m_progress)), 0, panelWidth, height());
}

bool HomeDrawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void HomeDrawer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The backdrop's alpha scales with progress up to 138; at half way it is 69.
    p.fillRect(rect(), QColor(0, 0, 0, qRound(138 * m_progress)));
}

void HomeDrawer::mousePressEvent(QMouseEvent* event)
{
    // Clicks inside the sidebar reach it untouched; only backdrop clicks close the panel.
    if (!m_sidebar->geometry().contains(event->position().toPoint()))
        closePanel();
    QWidget::mousePressEvent(event);
}

void HomeDrawer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closePanel();
        return;
    }
    QWidget::keyPressEvent(event);
}
