#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

// The keys every home screen shares: the screen marks its search field and its "add" button, and the home
// shell's keys find them in whatever screen is shown. Each marked control names its key in its tooltip.
namespace ScreenShortcuts {
inline const QKeySequence kSearch{QStringLiteral("Ctrl+F")};
inline const QKeySequence kAdd{QStringLiteral("Ctrl+N")};
inline const QKeySequence kReload{QStringLiteral("F5")};
inline const QKeySequence kHelp{QStringLiteral("F1")};

// "Search templates (Ctrl+F)": the text followed by the key as the user reads it.
QString withKey(const QString& text, const QKeySequence& key);

// The screen's search field; its tooltip and accessible description say what it is and the key.
void markSearch(QWidget* field, const QString& what);
// The screen's button that starts adding something.
void markAdd(QAbstractButton* button, const QString& what);

// The first marked control of screen that can be used now (shown and enabled), or null.
QWidget* searchIn(const QWidget* screen);
QAbstractButton* addIn(const QWidget* screen);

// One line of the "Keyboard shortcuts" sheet.
struct Entry
{
    QString keys;
    QString action;
};
QList<Entry> all();
} // namespace ScreenShortcuts
