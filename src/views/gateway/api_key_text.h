#pragma once

#include "widgets/value_field.h"

// A device's API key as selectable monospaced text on the light grey box, read by assistive technology as
// the read-only field "API Key" holding the key.
class ApiKeyText : public ValueField
{
    Q_OBJECT
public:
    explicit ApiKeyText(const QString& key, QWidget* parent = nullptr);
};
