#pragma once

#include "widgets/field_combo_box.h"

#include <optional>

struct Template;

// The "Template" drop-down of the template selectors: "Custom", then the offered templates by name, each
// item holding its template's id in decimal.
class TemplateCombo : public FieldComboBox
{
    Q_OBJECT
public:
    explicit TemplateCombo(QWidget* parent);

    // Offers templates after "Custom", with chosenId (none: "Custom") chosen, without a signal. The list
    // arrives once: the same number of templates leaves the items as they are.
    void offer(const QList<Template>& templates, const std::optional<QString>& chosenId);
    // The id of the template at index; none for "Custom".
    std::optional<QString> idAt(int index) const;
};
