/*
 * Keeps the templates list in step with the repository. loadTemplates publishes Loading, then
 * Loaded or Error. deleteTemplate starts a reload after a successful delete, and a bus
 * subscription reloads on template events. Both closeCubit and the destructor cancel the
 * subscription, whose handler captures this.
 */
#include "blocs/templates/templates_cubit.h"

#include "core/error_text.h"
#include "repositories/template_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTemplates, "tavri.templates", QtWarningMsg)

TemplatesCubit::TemplatesCubit(TemplateRepository& repository, EventBus& eventBus, QObject* parent)
    : Cubit(TemplatesInitial{}, parent), m_repository(repository)
{
    m_eventSub = eventBus.onText(this, [this](const QString& text) {
        // The returned task is dropped, so the reload runs on its own. For example,
        // "template_updated" triggers a reload, while "templates" does not.
        if (text.startsWith(QLatin1String("template_")))
            loadTemplates();
    });
}

TemplatesCubit::~TemplatesCubit()
{
    m_eventSub.cancel();
}

void TemplatesCubit::closeCubit()
{
    m_eventSub.cancel();
    close();
}

QCoro::Task<> TemplatesCubit::loadTemplates()
{
    QPointer<TemplatesCubit> self(this);
    publish(TemplatesLoading{});
    try {
        QList<Template> templates = co_await m_repository.getTemplates();
        if (!self)
            co_return;
        publish(TemplatesLoaded{std::move(templates)});
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcTemplates) << "loading the templates failed:" << text;
        publish(TemplatesError{text});
    }
}

QCoro::Task<> TemplatesCubit::deleteTemplate(qint64 id)
{
    QPointer<TemplatesCubit> self(this);
    try {
        co_await m_repository.deleteTemplate(id);
        if (!self)
            co_return;
        // The reload is not awaited: deleteTemplate finishes as soon as the reload has started.
        loadTemplates();
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcTemplates) << "deleting a template failed:" << text;
        publish(TemplatesError{text});
    }
}
