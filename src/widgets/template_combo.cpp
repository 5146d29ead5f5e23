/*
 * Fills a combo box with "Custom" followed by template names, each carrying its id as text, and
 * maps an index back to that id.
 */
#include "widgets/template_combo.h"

#include "models/template.h"

#include <QSignalBlocker>

#include <algorithm>

TemplateCombo::TemplateCombo(QWidget* parent) : FieldComboBox(parent)
{
    setAccessibleName(QStringLiteral("Template"));
    addItem(QStringLiteral("Custom"));
}

void TemplateCombo::offer(const QList<Template>& templates, const std::optional<QString>& chosenId)
{
    // Same count means the same list as far as this check goes, so nothing is rebuilt and the
    // current choice survives.
    if (count() == templates.size() + 1)
        return;
    const QSignalBlocker blocker(this);
    clear();
    addItem(QStringLiteral("Custom"));
    for (const Template& t : templates)
        addItem(t.name, QString::number(t.id));
    // An id not in the list gives findData -1, and max turns that into 0, "Custom".
    setCurrentIndex(chosenId ? std::max(0, findData(*chosenId)) : 0);
}

std::optional<QString> TemplateCombo::idAt(int index) const
{
    const QVariant id = itemData(index);
    // "Custom" has no item data, so it yields nullopt.
    return id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
}
