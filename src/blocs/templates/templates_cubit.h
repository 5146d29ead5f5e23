#pragma once

#include "blocs/templates/templates_state.h"
#include "core/cubit.h"
#include "core/event_bus.h"

#include <qcorotask.h>

class TemplateRepository;

// The templates list of the templates screen. Every text event of the application bus that starts with
// "template_" (a create, update or delete made anywhere through the repository) reloads the list.
class TemplatesCubit : public Cubit<TemplatesState>
{
    Q_OBJECT
public:
    TemplatesCubit(TemplateRepository& repository, EventBus& eventBus, QObject* parent = nullptr);
    ~TemplatesCubit() override;

    QCoro::Task<> loadTemplates();
    // Deletes, then reloads without waiting; a failure is published as TemplatesError.
    QCoro::Task<> deleteTemplate(qint64 id);
    // Stops listening to the bus, then publishes nothing more.
    void closeCubit();

private:
    TemplateRepository& m_repository;
    EventSubscription m_eventSub;
};
