#pragma once

#include <QHeaderView>

// A header whose section titles end in "…" when their section is too narrow for them. QHeaderView's own
// text elide mode is lost once a style sheet draws the sections, which then cut the title short silently.
class ElidingHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    // textMargin: the room a title needs beyond its text (the section's padding).
    ElidingHeaderView(Qt::Orientation orientation, int textMargin, QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int m_textMargin;
};
