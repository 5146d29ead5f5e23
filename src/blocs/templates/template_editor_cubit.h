#pragma once

#include "blocs/templates/template_draft.h"
#include "blocs/templates/template_editor_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

class TemplateRepository;

// Saves one template for a dialog or the e-mail editor. The templates list refreshes itself from the
// repository's change events, so the caller only needs to know how the save ended.
class TemplateEditorCubit : public Cubit<TemplateEditorState>
{
    Q_OBJECT
public:
    explicit TemplateEditorCubit(TemplateRepository& repository, QObject* parent = nullptr);

    // Creates (no id) or updates the template; Ignored while a save runs. The saving flag stays set after a
    // success (the caller closes) and is cleared on failure.
    QCoro::Task<ActionResult> save(TemplateDraft draft);

private:
    TemplateRepository& m_repository;
};
