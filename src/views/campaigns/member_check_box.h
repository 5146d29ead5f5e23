#pragma once

#include <QCheckBox>

// A check box drawn like the rows of the member lists ("Select All" above them).
class MemberCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit MemberCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
