/*
 * Looks up a Cut, Copy or Paste action by its object name or else by QLineEdit's translated text;
 * the first action that matches either wins.
 */
#include "widgets/line_edit_menu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

QAction* LineEditMenu::find(const QMenu* menu, Entry entry)
{
    QString name;
    QString text;
    switch (entry) {
    case Entry::Cut:
        name = QStringLiteral("edit-cut");
        text = QLineEdit::tr("Cu&t");
        break;
    case Entry::Copy:
        name = QStringLiteral("edit-copy");
        text = QLineEdit::tr("&Copy");
        break;
    case Entry::Paste:
        name = QStringLiteral("edit-paste");
        text = QLineEdit::tr("&Paste");
        break;
    }
    // Only the text before the tab is compared, so "&Copy\tCtrl+C" matches "&Copy".
    for (QAction* action : menu->actions()) {
        // Qt appends the shortcut after a tab.
        if (action->objectName() == name || action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
    }
    return nullptr;
}
