/*
 * A read-only, frameless QLineEdit that shows a value in the system monospace font, with a size
 * hint that follows the width of the text. Both ways of copying, the Copy key sequence and the
 * context menu's "Copy", go through copySelection. copySelection hands the selection to the
 * platform clipboard with setSecret.
 */
#include "widgets/value_field.h"

#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "widgets/line_edit_menu.h"
#include "widgets/palette.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>

ValueField::ValueField(const QString& label, const QString& value, QWidget* parent) : QLineEdit(parent)
{
    setAccessibleName(label);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu); // "Copy" and "Select All"
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setStyleSheet(Palette::sheet(
        QStringLiteral("QLineEdit { color: @text; background: transparent; border: none; padding: 0; }")));
    setValue(value);
}

void ValueField::setValue(const QString& value)
{
    setText(value);
    // Putting the cursor at 0 shows a value longer than the field from its start.
    setCursorPosition(0);
    // The size hint depends on the text, so layouts are told to ask for it again.
    updateGeometry();
}

void ValueField::setPixelSize(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    // Changing the font changes the text width and so the size hint.
    updateGeometry();
}

QSize ValueField::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    // Two average character widths are added as slack. A 100-pixel text with 7-pixel characters
    // asks for 114 pixels, unless QLineEdit's own hint is wider.
    const int textWidth = fontMetrics().horizontalAdvance(text()) + 2 * fontMetrics().averageCharWidth();
    return QSize(qMax(base.width(), textWidth), base.height());
}

QSize ValueField::minimumSizeHint() const
{
    // The field can shrink to about 8 characters; a value that does not fit then scrolls.
    return QSize(fontMetrics().averageCharWidth() * 8, QLineEdit::minimumSizeHint().height());
}

void ValueField::keyPressEvent(QKeyEvent* event)
{
    // The copy shortcut is caught before QLineEdit sees it, so the base class's copy does not run.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ValueField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() does not wait for the menu, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // "Copy" is sent to copySelection instead of the plain copy.
    if (QAction* copy = LineEditMenu::find(menu, LineEditMenu::Entry::Copy)) {
        // The action's existing connections are removed, so triggering it runs only copySelection.
        disconnect(copy, &QAction::triggered, nullptr, nullptr);
        connect(copy, &QAction::triggered, this, &ValueField::copySelection);
    }
    menu->popup(event->globalPos());
}

void ValueField::copySelection()
{
    // With nothing selected, nothing is copied.
    if (hasSelectedText())
        PlatformServices::clipboard().setSecret(selectedText());
}
