/*
 * Fills the selector's state in two independent steps. loadTemplates awaits the repository and
 * keeps the templates of one type; loadUserName reads the user synchronously. Each step starts
 * from a copy of the current state, so it keeps what the other step set.
 */
#include "blocs/templates/template_choice_cubit.h"

#include "core/error_text.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTemplateChoice, "tavri.templates.choice", QtWarningMsg)

TemplateChoiceCubit::TemplateChoiceCubit(TemplateRepository& templates, AuthRepository& auth, QObject* parent,
                                         QString type)
    : Cubit(TemplateChoiceState{}, parent), m_templates(templates), m_auth(auth), m_type(std::move(type))
{
}

QCoro::Task<> TemplateChoiceCubit::loadTemplates()
{
    QPointer<TemplateChoiceCubit> self(this);
    try {
        const QList<Template> all = co_await m_templates.getTemplates();
        if (!self)
            co_return;
        TemplateChoiceState next = state();
        next.templates.clear();
        for (const Template& t : all) {
            // This is an exact, case-sensitive match: a template of type "sms" is not kept when
            // the kind asked for is "SMS".
            if (t.type == m_type)
                next.templates.append(t);
        }
        publish(std::move(next));
    } catch (...) {
        // The selector then offers only "Custom".
        qCInfo(lcTemplateChoice) << "loading the" << m_type
                                 << "templates failed:" << errorText(std::current_exception());
    }
}

void TemplateChoiceCubit::loadUserName()
{
    const std::optional<User> user = m_auth.getUser();
    // With no user stored, nothing is published and userName keeps its previous value.
    if (!user)
        return;
    TemplateChoiceState next = state();
    next.userName = user->name;
    publish(std::move(next));
}
