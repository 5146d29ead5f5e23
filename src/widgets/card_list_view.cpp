/*
 * Turns mouse and keyboard input on a delegate-drawn card list into signals. A press records its
 * card, and the release emits only when it lands on that same card, asking the ActionAt callback
 * whether a drawn button lies under the point to choose between actionRequested and rowActivated.
 * Keys act on the current row, and context-menu requests resolve a row and a screen position for
 * menuRequested.
 */
#include "widgets/card_list_view.h"

#include "widgets/context_menu_key.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CardListView::CardListView(QWidget* parent) : QListView(parent)
{
    ContextMenuKey::install();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    setMouseTracking(true); // hovered cards and buttons are drawn as such
    setFocusPolicy(Qt::StrongFocus);
    setProperty("clickable", true);
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    // A press with any other button clears the recorded card, so only a left press can pair with a
    // left release.
    m_pressed = event->button() == Qt::LeftButton
                    ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                    : QPersistentModelIndex();
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // The persistent index follows its row if rows shift between press and release; releasing on a
    // different card, or off every card, emits nothing.
    const bool samePress = index.isValid() && index == m_pressed;
    m_pressed = QPersistentModelIndex();
    if (!samePress)
        return;
    const QString action = m_actionAt ? m_actionAt(index, pos) : QString();
    if (action.isEmpty())
        emit rowActivated(index.row());
    else
        emit actionRequested(index.row(), action);
}

void CardListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    if (index.isValid()) {
        // The keypad modifier is removed so that Enter on the numeric keypad counts as unmodified.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            modifiers == Qt::NoModifier) {
            emit rowActivated(index.row());
            return;
        }
        if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
            emit actionRequested(index.row(), QStringLiteral("delete"));
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            emit actionRequested(index.row(), QStringLiteral("copy"));
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void CardListView::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = indexAt(event->pos());
        if (index.isValid())
            setCurrentIndex(index);
    } else {
        // From the keyboard the menu is placed at the centre of the current card, mapped from
        // viewport to global coordinates; without a current card nothing is emitted.
        index = currentIndex();
        if (index.isValid())
            global = viewport()->mapToGlobal(visualRect(index).center());
    }
    if (index.isValid())
        emit menuRequested(index.row(), global);
}
