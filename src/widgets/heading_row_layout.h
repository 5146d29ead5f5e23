#pragma once

#include <QLayout>

// A screen's heading row in two parts: the lead (the title) at the left and the trail (its buttons and
// drop-downs) at the right, on one line when both fit at their preferred widths. In a narrower row the trail
// goes on a second line under the lead, at the left, so a narrow window never cuts a button: the row is as
// narrow as the wider of the two parts' minimums. On one line, room left over widens a trail that expands
// (one with a search field) up to its maximum, then the lead.
class HeadingRowLayout : public QLayout
{
public:
    explicit HeadingRowLayout(QWidget* parent, int spacing);
    ~HeadingRowLayout() override;

    // The first item added is the lead, the second the trail.
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // Whether both parts fit on one line of that width.
    bool fitsOneLine(int width) const;

private:
    QLayoutItem* part(int index) const;
    int arrange(const QRect& rect, bool dryRun) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
};
