#pragma once

#include <QAbstractButton>

// One sidebar entry: the icon (24) and the label (12, one line, ellipsis, the label as tooltip). The selected
// entry is white on dark blue; the others 60 % white with a translucent dark-blue highlight under the
// pointer.
class MenuItem : public QAbstractButton
{
    Q_OBJECT
public:
    MenuItem(const QString& iconName, const QString& label, bool selected, QWidget* parent);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The width that shows the label whole, in either weight.
    int fullWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_iconName;
    bool m_selected;
    bool m_hovered = false;
};
