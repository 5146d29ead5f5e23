/*
 * Tags a screen's search field and add button with dynamic properties, then finds the first tagged
 * control that is shown within the screen's window and enabled. This lets one shared key reach the
 * matching control in whichever screen is current. Tooltips and the shortcuts sheet both spell
 * keys in the platform's native text.
 */
#include "widgets/screen_shortcuts.h"

#include "widgets/plain_tool_tip.h"

#include <QAbstractButton>
#include <QWidget>

namespace {
constexpr auto kSearchProperty = "screenSearch";
constexpr auto kAddProperty = "screenAdd";

// findChildren searches every descendant of screen. isVisibleTo skips controls on hidden parts of
// the screen, and a null screen yields null.
template <typename W> W* firstUsable(const QWidget* screen, const char* property)
{
    if (!screen)
        return nullptr;
    for (W* widget : screen->findChildren<W*>())
        if (widget->property(property).toBool() && widget->isVisibleTo(screen->window()) &&
            widget->isEnabled())
            return widget;
    return nullptr;
}
} // namespace

QString ScreenShortcuts::withKey(const QString& text, const QKeySequence& key)
{
    // NativeText spells the key the way the platform shows it, so tooltips match the menus.
    return text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

void ScreenShortcuts::markSearch(QWidget* field, const QString& what)
{
    field->setProperty(kSearchProperty, true);
    setPlainToolTip(field, withKey(what, kSearch));
}

void ScreenShortcuts::markAdd(QAbstractButton* button, const QString& what)
{
    button->setProperty(kAddProperty, true);
    setPlainToolTip(button, withKey(what, kAdd));
}

QWidget* ScreenShortcuts::searchIn(const QWidget* screen)
{
    return firstUsable<QWidget>(screen, kSearchProperty);
}

QAbstractButton* ScreenShortcuts::addIn(const QWidget* screen)
{
    return firstUsable<QAbstractButton>(screen, kAddProperty);
}

QList<ScreenShortcuts::Entry> ScreenShortcuts::all()
{
    // The sheet uses the same native spelling as the tooltips. The sidebar line is written out
    // because it covers nine keys.
    const auto text = [](const QKeySequence& key) { return key.toString(QKeySequence::NativeText); };
    return {
        {QStringLiteral("Ctrl+1 … Ctrl+9"), QStringLiteral("Open the sidebar entries in order")},
        {text(kSearch), QStringLiteral("Go to the search field of the screen")},
        {text(kReload), QStringLiteral("Reload the screen")},
        {text(kAdd), QStringLiteral("Add: a client, campaign, template, short URL or device")},
        {text(kHelp), QStringLiteral("Show the keyboard shortcuts")},
    };
}
