/*
 * Gives each StatCard an accessibility interface whose role, focus state and actions follow
 * whether the card has a tap action. A factory registered once per process creates the interface
 * for StatCard objects, and its press action calls the card's tap.
 */
#include "views/dashboard/stat_card_accessible.h"

#include "views/dashboard/stat_card.h"

namespace {
QAccessibleInterface* statCardFactory(const QString& className, QObject* object)
{
    // Other class names get null, which leaves those objects to the remaining factories.
    if (className != QLatin1String("StatCard"))
        return nullptr;
    auto* card = qobject_cast<StatCard*>(object);
    return card ? new StatCardAccessible(card) : nullptr;
}
} // namespace

StatCardAccessible::StatCardAccessible(StatCard* card)
    : QAccessibleWidget(card, card->isTappable() ? QAccessible::Button : QAccessible::StaticText)
{
}

void StatCardAccessible::installFactory()
{
    // A function-local static initializes once, so the factory is installed a single time however
    // many cards are built.
    static const bool installed = [] {
        QAccessible::installFactory(statCardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

StatCard* StatCardAccessible::card() const
{
    return static_cast<StatCard*>(widget());
}

QAccessible::Role StatCardAccessible::role() const
{
    return card()->isTappable() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State StatCardAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // A card without an action takes no focus, so it is not reported as focusable.
    if (!card()->isTappable())
        state.focusable = false;
    return state;
}

QString StatCardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString name = QAccessibleWidget::text(t);
        // Falls back to the card title when no accessible name is set.
        return name.isEmpty() ? card()->title() : name;
    }
    return QAccessibleWidget::text(t);
}

QStringList StatCardAccessible::actionNames() const
{
    if (!card()->isTappable())
        return {};
    QStringList names = QAccessibleWidget::actionNames(); // the focus action
    names.prepend(pressAction());
    return names;
}

void StatCardAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && card()->isTappable()) {
        card()->tap();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
