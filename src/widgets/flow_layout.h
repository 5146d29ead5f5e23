#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right in rows that wrap at the available width, `spacing` apart both ways.
// Its height follows the width, so a scroll area around it scrolls exactly over the rows it needs.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent, int spacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items inside rect (only measures when dryRun); returns the height used.
    int arrange(const QRect& rect, bool dryRun) const;

    QList<QLayoutItem*> m_items;
    int m_gap;
};
