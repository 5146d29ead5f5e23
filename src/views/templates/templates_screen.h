#pragma once

#include "views/templates/templates_view.h"

#include <QWidget>

class TemplatesCubit;

// The home shell's templates screen: its own TemplatesCubit around the application's TemplateRepository and
// the session's event bus, loaded at once, shown by TemplatesView; the state holder is closed when the
// screen goes away.
class TemplatesScreen : public QWidget
{
    Q_OBJECT
public:
    // Finds the TemplateRepository and the EventBus above parent. apiDocs builds the page that "API Docs"
    // opens (see TemplatesView::ApiDocsFactory).
    explicit TemplatesScreen(QWidget* parent, TemplatesView::ApiDocsFactory apiDocs = {});
    ~TemplatesScreen() override;

    TemplatesCubit& cubit() const { return *m_cubit; }
    TemplatesView* view() const { return m_view; }

private:
    TemplatesCubit* m_cubit;
    TemplatesView* m_view;
};
