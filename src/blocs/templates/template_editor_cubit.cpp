/*
 * Runs one template save at a time, tracked by the saving flag in the published state, and reports
 * the outcome to the caller as an ActionResult.
 */
#include "blocs/templates/template_editor_cubit.h"

#include "core/error_text.h"
#include "repositories/template_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTemplateEditor, "tavri.templates.editor", QtWarningMsg)

TemplateEditorCubit::TemplateEditorCubit(TemplateRepository& repository, QObject* parent)
    : Cubit(TemplateEditorState{}, parent), m_repository(repository)
{
}

QCoro::Task<ActionResult> TemplateEditorCubit::save(TemplateDraft draft)
{
    if (state().saving)
        co_return ActionResult::ignored();
    QPointer<TemplateEditorCubit> self(this);
    // Setting saving before the first await makes a second call made meanwhile return Ignored; it
    // also clears the previous error.
    publish(TemplateEditorState{true, {}});
    try {
        if (draft.id)
            co_await m_repository.updateTemplate(*draft.id, draft.name, draft.message, draft.type,
                                                 draft.subject, draft.htmlBody);
        else
            co_await m_repository.createTemplate(draft.message, draft.name, draft.type, draft.subject,
                                                 draft.htmlBody);
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        // If the holder was destroyed during the await, the failure still reaches the caller but
        // is neither logged nor published.
        if (self) {
            qCWarning(lcTemplateEditor) << "saving a template failed:" << text;
            publish(TemplateEditorState{false, text});
        }
        co_return ActionResult::failure(text);
    }
}
