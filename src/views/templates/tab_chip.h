#pragma once

#include <QAbstractButton>

// A small rounded chip with an icon and a label that selects one mode of a card ("Preview", "API").
// Checkable: a selected chip is drawn in the accent blue on light blue, an unselected one in grey.
class TabChip : public QAbstractButton
{
    Q_OBJECT
public:
    TabChip(const QString& label, const QString& icon, QWidget* parent);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_icon;
};
