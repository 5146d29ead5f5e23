#pragma once

#include <QWidget>

class QLabel;

// One line of the submitted details: the label and ":" in grey in a column 120 units wide, then the value
// in semi-bold; 12 units of space below.
class DetailRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 120;

    DetailRow(const QString& label, const QString& value, QWidget* parent);

    QString value() const;

private:
    QLabel* m_value;
};
