/*
 * Loaded lists are compared template by template, in order, through each template's JSON form.
 */
#include "blocs/templates/templates_state.h"

bool TemplatesLoaded::operator==(const TemplatesLoaded& other) const
{
    if (templates.size() != other.templates.size())
        return false;
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (templates[i].toJson() != other.templates[i].toJson())
            return false;
    }
    return true;
}
