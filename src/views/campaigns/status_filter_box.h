#pragma once

#include <QComboBox>

// The administrator dialog's status drop-down: flat, inside its bordered box, with a chevron of its own.
class StatusFilterBox : public QComboBox
{
    Q_OBJECT
public:
    explicit StatusFilterBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
