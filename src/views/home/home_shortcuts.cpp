/*
 * Registers window-wide shortcuts on the home widget and routes each one to the sidebar, the
 * reload callback, or the screen returned by the content callback. The content callback is asked
 * on each key press, so the keys follow screen swaps.
 */
#include "views/home/home_shortcuts.h"

#include "views/home/home_sidebar.h"
#include "views/home/keyboard_shortcuts_dialog.h"
#include "views/home/menu_item.h"
#include "widgets/screen_shortcuts.h"

#include <QLineEdit>
#include <QShortcut>

HomeShortcuts::HomeShortcuts(QWidget* home, HomeSidebar* sidebar, std::function<QWidget*()> content,
                             std::function<void()> reload)
    : QObject(home), m_home(home), m_sidebar(sidebar), m_content(std::move(content)),
      m_reload(std::move(reload))
{
    for (int i = 0; i < kEntryKeys; ++i)
        addKey(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), [this, i] { openEntry(i); });
    addKey(ScreenShortcuts::kSearch, [this] { focusSearch(); });
    addKey(ScreenShortcuts::kReload, [this] { m_reload(); });
    addKey(ScreenShortcuts::kAdd, [this] { startAdd(); });
    addKey(ScreenShortcuts::kHelp, [this] { showSheet(); });
}

void HomeShortcuts::addKey(const QKeySequence& key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(key, m_home);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
}

void HomeShortcuts::openEntry(int index)
{
    const QList<MenuItem*> entries = m_sidebar->entries();
    // A key past the visible entries does nothing; for example, Ctrl+9 with eight entries.
    if (index < entries.size())
        entries[index]->click();
}

void HomeShortcuts::focusSearch()
{
    QWidget* field = ScreenShortcuts::searchIn(m_content());
    // A screen without a search field ignores the key.
    if (!field)
        return;
    field->setFocus(Qt::ShortcutFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
}

void HomeShortcuts::startAdd()
{
    if (QAbstractButton* add = ScreenShortcuts::addIn(m_content()))
        add->click();
}

void HomeShortcuts::showSheet()
{
    // No second sheet opens while one is already visible.
    for (const auto* sheet : m_home->findChildren<KeyboardShortcutsDialog*>())
        if (sheet->isVisible())
            return;
    (new KeyboardShortcutsDialog(m_home))->open();
}
