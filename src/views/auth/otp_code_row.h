#pragma once

#include <QList>
#include <QWidget>

class OtpDigitBox;

// The six boxes of the one-time code, 12 units apart. A digit moves the focus to the next box, emptying a
// box moves it back (so does Backspace in an empty box), a pasted six-digit code fills all six, and a
// digit in the last box completes the code.
class OtpCodeRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBoxes = 6;
    static constexpr int kGap = 12;

    explicit OtpCodeRow(QWidget* parent);

    // The boxes' texts joined in order (shorter than six while boxes are empty).
    QString code() const;
    OtpDigitBox* box(int index) const { return m_boxes.at(index); }

signals:
    // The last box received a digit.
    void lastDigitEntered();

private:
    void onTextChanged(int index, const QString& text);
    void paste(int index, const QString& text);
    void focusBox(int index);

    QList<OtpDigitBox*> m_boxes;
};
