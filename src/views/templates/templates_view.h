#pragma once

#include "models/template.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TemplateGrid;
class TemplateRepository;
class TemplatesCubit;

// The templates screen's content: the search field, the tabs "All(n)" "Email(n)" "SMS(n)" "WhatsApp(n)",
// then, by state, nothing, a progress indicator, "Error: " and the message, "No templates yet", or the grid
// of cards; the floating "API Docs" and "Add Template" buttons at the bottom right; and the flows of the
// cards' "Edit" and "Delete".
class TemplatesView : public QWidget
{
    Q_OBJECT
public:
    // Builds the API documentation page for a list of templates. The page belongs to another area, so the
    // place that builds this screen (the home content factory) hands the view a way to build it.
    using ApiDocsFactory = std::function<QWidget*(QList<Template> templates, QWidget* parent)>;

    enum Page
    {
        InitialPage,
        LoadingPage,
        ErrorPage,
        EmptyPage,
        GridPage
    };

    // Finds the TemplateRepository (for the editors' state holders) above parent.
    TemplatesView(TemplatesCubit& cubit, ApiDocsFactory apiDocs, QWidget* parent);

    Page currentPage() const;
    QLineEdit* searchField() const { return m_search; }
    QTabBar* tabBar() const { return m_tabs; }
    TemplateGrid* grid() const { return m_grid; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* apiDocsButton() const { return m_apiDocs; }
    QPushButton* addTemplateButton() const { return m_add; }

    // Opens the e-mail editor page for "Email", else EditTemplateDialog.
    void editTemplate(const Template& t);
    // Asks "Are you sure?"; only "Delete" deletes.
    void confirmDeleteTemplate(const Template& t);
    // The template-type dialog, then the SMS dialog or the e-mail editor page.
    void showTemplateTypeDialog();
    // Pushes the API documentation page with the loaded templates (none unless loaded).
    void openApiDocs();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSearch();
    QWidget* buildFloatingButtons();
    void render();
    void placeFloatingButtons();
    QList<Template> loadedTemplates() const;

    TemplatesCubit& m_cubit;
    TemplateRepository& m_repository;
    ApiDocsFactory m_apiDocsFactory;
    QLineEdit* m_search = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_error = nullptr;
    TemplateGrid* m_grid = nullptr;
    QWidget* m_floating = nullptr;
    QPushButton* m_apiDocs = nullptr;
    QPushButton* m_add = nullptr;
};
