#pragma once

#include <QLineEdit>

// A value shown for reading and copying (a token, a key): read-only monospace text without a frame, which
// the mouse and the keyboard can select. Assistive technology reads it as a read-only text field named
// after its label (the accessible name) whose text is the value itself; a QLabel with an accessible name
// would hide the value behind that name. A value wider than the field scrolls inside it. The value is a
// secret: copying it (the keys or the menu) marks it as one for clipboard managers (Clipboard::setSecret).
class ValueField : public QLineEdit
{
    Q_OBJECT
public:
    ValueField(const QString& label, const QString& value, QWidget* parent);

    // Shows value from its first character.
    void setValue(const QString& value);
    // The font's size in pixels (the monospace system font is kept).
    void setPixelSize(int pixels);

    // As wide as the whole value, so a layout with room shows it all.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copySelection();
};
