#pragma once

#include <QAccessibleWidget>

class StatCard;

// What assistive technology sees of a StatCard: a button named after the card's title, with the value (and
// subtitle) as its description, whose press action runs the card's action. A card without an action is a
// plain text item with no action to offer.
class StatCardAccessible : public QAccessibleWidget
{
public:
    explicit StatCardAccessible(StatCard* card);

    // Registers the interface for every StatCard (once per process).
    static void installFactory();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    StatCard* card() const;
};
