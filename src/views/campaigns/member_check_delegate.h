#pragma once

#include <QStyledItemDelegate>

// Paints a member row: a check box, the title followed by its chips, and the subtitle under it. A click
// anywhere on the row (or Space on the current row) toggles it.
class MemberCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    static constexpr int kBoxSize = 18;

    explicit MemberCheckDelegate(QObject* parent = nullptr);

    // The check box of the rows (also drawn by MemberCheckBox, so "Select All" looks the same).
    static void paintCheckBox(QPainter* painter, const QRect& box, bool checked);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    int paintChips(QPainter* painter, const QModelIndex& index, int x, int centreY, int right) const;
};
