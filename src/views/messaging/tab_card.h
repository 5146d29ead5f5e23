#pragma once

#include <QScrollArea>

class CardPanel;
class QVBoxLayout;

// The page of a sending tab: one white card at the top of a scrolling area, its controls in a column.
class TabCard : public QScrollArea
{
    Q_OBJECT
public:
    explicit TabCard(QWidget* parent);

    // The card, parent of the tab's controls, and the column they go in.
    CardPanel* card() const { return m_card; }
    QVBoxLayout* body() const { return m_body; }

private:
    CardPanel* m_card;
    QVBoxLayout* m_body;
};
