/*
 * Restricts a line edit to one digit and intercepts the keys and menu entries whose effect depends
 * on the neighbouring boxes, turning them into signals instead of edits. Both the paste shortcut
 * and the context menu's Paste end in pasteClipboard(), which hands the raw clipboard text to the
 * row.
 */
#include "views/auth/otp_digit_box.h"

#include "widgets/palette.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>

OtpDigitBox::OtpDigitBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(1);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this));
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    setFixedSize(kWidth, kHeight);
    setDragEnabled(false);
    setAcceptDrops(false);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid @fieldBorder; border-radius: 8px; padding: 0;"
        " color: @text; font-size: 28px; font-weight: bold; }"
        "QLineEdit:focus { border: 2px solid @signupGreen; padding: 0; }")));
}

void OtpDigitBox::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, whose own paste could not spread a whole code over the boxes.
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (text().isEmpty()) {
            emit backspaceWhenEmpty();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
        // Left leaves the box only when the cursor is at the start and nothing is selected;
        // otherwise it moves within the box as usual.
        if (cursorPosition() == 0 && !hasSelectedText()) {
            emit leftAtStart();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Right:
        if (cursorPosition() == text().size() && !hasSelectedText()) {
            emit rightAtEnd();
            event->accept();
            return;
        }
        break;
    default:
        // A digit typed over a filled box replaces its digit.
        if (!text().isEmpty() && event->text().size() == 1 && event->text().at(0).isDigit())
            selectAll();
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void OtpDigitBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() does not block, so the menu deletes itself once it is closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // "Paste" goes through the row too, so a whole code fills every box.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Removes the standard paste handler first, so Paste does not also insert into this
            // box.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &OtpDigitBox::pasteClipboard);
        }
    }
    menu->popup(event->globalPos());
}

void OtpDigitBox::pasteClipboard()
{
    if (isReadOnly())
        return;
    emit pasted(QGuiApplication::clipboard()->text());
}
