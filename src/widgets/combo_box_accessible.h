#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What assistive technology sees of every QComboBox: a combo box named by its label (its accessible name,
// else the QLabel whose buddy it is, else its placeholder), whose value is the current choice. Qt's own
// interface names a combo box after its current text on Linux ("Custom" instead of "Template"), whatever
// label it has. The list and the show-menu and press actions are as in Qt's.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox* box);

    // Registers the interface for every QComboBox made afterwards (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* box() const;
};
