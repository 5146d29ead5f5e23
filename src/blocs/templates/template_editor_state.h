#pragma once

#include <QString>

// A template dialog or the e-mail editor while it saves.
struct TemplateEditorState
{
    bool saving = false; // a create or update is under way
    QString error;       // the last failure's text form; empty after a success

    bool operator==(const TemplateEditorState&) const = default;
};
