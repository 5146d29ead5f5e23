/*
 * Two states are equal when the user names match and the templates, in order, have identical JSON
 * forms.
 */
#include "blocs/templates/template_choice_state.h"

bool TemplateChoiceState::operator==(const TemplateChoiceState& other) const
{
    if (userName != other.userName || templates.size() != other.templates.size())
        return false;
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (templates[i].toJson() != other.templates[i].toJson())
            return false;
    }
    return true;
}
