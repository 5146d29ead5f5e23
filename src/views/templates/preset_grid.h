#pragma once

#include <QList>
#include <QWidget>

class PresetCard;

// The gallery's cards in two columns, 16 apart, each cell 1.5 times as wide as it is tall; its height follows
// its width.
class PresetGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PresetGrid(QWidget* parent = nullptr);

    void addCard(PresetCard* card);
    const QList<PresetCard*>& cards() const { return m_cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr int kColumns = 2;
    static constexpr int kSpacing = 16;
    static constexpr qreal kAspect = 1.5;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize cellSize(int width) const;

    QList<PresetCard*> m_cards;
};
