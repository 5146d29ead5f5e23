#pragma once

#include <QComboBox>

// A drop-down drawn like the application's text fields (rounded border, the blue ring when focused) with a
// grey chevron: the "Template" choice of the SMS forms.
class FieldComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FieldComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
