/*
 * Creates the screen's own TemplatesCubit from the repository and event bus found above parent,
 * and wraps it in a full-bleed TemplatesView. It starts loading as soon as it is built and closes
 * the cubit when the screen is destroyed.
 */
#include "views/templates/templates_screen.h"

#include "blocs/templates/templates_cubit.h"
#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "repositories/template_repository.h"
#include "widgets/palette.h"

#include <QVBoxLayout>

TemplatesScreen::TemplatesScreen(QWidget* parent, TemplatesView::ApiDocsFactory apiDocs)
    : QWidget(parent), m_cubit(new TemplatesCubit(ProvidedObjects::of<TemplateRepository>(parent),
                                                  ProvidedObjects::of<EventBus>(parent), this)),
      m_view(new TemplatesView(*m_cubit, std::move(apiDocs), this))
{
    setObjectName(QStringLiteral("templatesScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("QWidget#templatesScreen { background: @pageBackground; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Runs after the view has connected to the cubit, so the view renders the loading state and
    // the states that follow.
    m_cubit->loadTemplates();
}

TemplatesScreen::~TemplatesScreen()
{
    // Runs before QWidget deletes the child view and cubit, so the cubit is closed while the view
    // still exists.
    m_cubit->closeCubit();
}
