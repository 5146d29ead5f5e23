#pragma once

#include <QObject>

#include <functional>

class HomeSidebar;
class QWidget;

// The home shell's keys: Ctrl+1 … Ctrl+9 open the sidebar entries in order, Ctrl+F goes to the shown
// screen's search field, F5 reloads the screen, Ctrl+N starts its "add", F1 opens the "Keyboard shortcuts"
// sheet. They work while the shell's window is active and no dialog covers it.
class HomeShortcuts : public QObject
{
    Q_OBJECT
public:
    HomeShortcuts(QWidget* home, HomeSidebar* sidebar, std::function<QWidget*()> content,
                  std::function<void()> reload);

    static constexpr int kEntryKeys = 9;

private:
    void addKey(const QKeySequence& key, std::function<void()> action);
    void openEntry(int index);
    void focusSearch();
    void startAdd();
    void showSheet();

    QWidget* m_home;
    HomeSidebar* m_sidebar;
    std::function<QWidget*()> m_content;
    std::function<void()> m_reload;
};
