#pragma once

#include <QLineEdit>

// A password field: its text never leaves it. It starts hidden (Password echo mode), and even while the
// user shows it, copying, cutting and dragging are refused, so a password never reaches the clipboard or
// its history; input methods are told it is sensitive (no prediction, no learning). Assistive technology
// reads stars while it is hidden, as for any password field.
class SecretLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SecretLineEdit(QWidget* parent);

    // Shows or hides the text (the eye button).
    void setTextHidden(bool hidden);
    bool isTextHidden() const { return echoMode() != QLineEdit::Normal; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
