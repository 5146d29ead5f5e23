#pragma once

class QAction;
class QMenu;

// Finds an entry of QLineEdit's standard context menu (QLineEdit::createStandardContextMenu). Qt 6.5 names
// the entries ("edit-copy"); Qt 6.4 leaves them unnamed, so an entry is also known by Qt's own text for it,
// translated as QLineEdit translates it, before the shortcut.
class LineEditMenu
{
public:
    enum class Entry
    {
        Cut,
        Copy,
        Paste
    };

    // The entry, or null when the menu has none.
    static QAction* find(const QMenu* menu, Entry entry);
};
