#pragma once

#include <QLineEdit>

// One box of the six-digit code: digits only, at most one, shown centred, large and bold. The row around it
// moves the focus; the box reports what the row must decide: a paste (the row spreads a whole code over
// the boxes), Backspace in an empty box, and the arrow keys at its edges.
class OtpDigitBox : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 70;

    explicit OtpDigitBox(QWidget* parent);

signals:
    void pasted(const QString& text);
    void backspaceWhenEmpty();
    void leftAtStart();
    void rightAtEnd();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteClipboard();
};
