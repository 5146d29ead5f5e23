#pragma once

#include <QListView>
#include <QString>

#include <functional>

// A list of cards drawn by a delegate (one row per card, no widget per row). Clicking a card or pressing
// Enter on it activates the row; clicking one of the card's drawn buttons (found by actionAt) asks for that
// action; Delete asks for "delete" and Ctrl+C for "copy"; a right click, the Menu key or Shift+F10 asks for
// the row's context menu. The screen decides what the actions do.
class CardListView : public QListView
{
    Q_OBJECT
public:
    // The name of the card button under a point of the viewport, or an empty text.
    using ActionAt = std::function<QString(const QModelIndex& index, const QPoint& viewportPos)>;

    explicit CardListView(QWidget* parent = nullptr);

    void setActionAt(ActionAt actionAt) { m_actionAt = std::move(actionAt); }

signals:
    void rowActivated(int row);
    void actionRequested(int row, const QString& action);
    // globalPos: where the menu opens.
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ActionAt m_actionAt;
    QPersistentModelIndex m_pressed;
};
