#pragma once

#include "models/template.h"

#include <QList>
#include <QWidget>

class ElidedLabel;
class QLabel;
class QPushButton;
class QStackedLayout;
class TabChip;
class TemplatePreview;
class TemplateSnippetView;

// One template in the grid: a header band tinted with the type's colour (icon, name, type pill), the
// subject line (preview mode, e-mail templates with a subject), the "Preview"/"API" chips with "Copy" in API
// view, the preview or the coloured request snippet, and "Edit"/"Delete". The grid reuses a card for another
// template when it scrolls (setTemplate), so a card holds no state of its own beyond what it is shown.
class TemplateCard : public QWidget
{
    Q_OBJECT
public:
    explicit TemplateCard(QWidget* parent);

    // Shows t in the given mode, without animation.
    void setTemplate(const Template& t, bool showApi);
    const Template& templ() const { return m_template; }
    bool showApi() const { return m_showApi; }
    // Switches the mode with a short cross-fade; announces it with modeChanged.
    void setShowApi(bool showApi);
    // The card's request snippet ("API" view).
    QString apiSnippet() const;
    // Puts the snippet on the clipboard; "API code copied to clipboard" for 2 seconds.
    void copyApiCode();

    // The controls Tab visits, in order (only those shown). They take the focus from the grid's Tab handling
    // or a click, not from the window's Tab chain.
    QList<QWidget*> focusableControls() const;
    TemplatePreview* preview() const { return m_preview; }
    // The API view; null until the card first shows it.
    TemplateSnippetView* snippetView() const { return m_snippet; }
    QColor typeColor() const;
    QString typeIcon() const;

signals:
    void modeChanged(qint64 id, bool showApi);
    void editRequested(const Template& t);
    void deleteRequested(const Template& t);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildModeRow();
    QWidget* buildFooter();
    void applyMode();
    // The grid moves Tab between cards itself: the controls take the focus from it or a click, and stay out
    // of the window's own Tab chain (where reused cards would sit in creation order).
    static void takeFocusFromGrid(QWidget* control);

    Template m_template;
    bool m_showApi = false;
    bool m_snippetStale = true;
    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_pill = nullptr;
    QWidget* m_subjectRow = nullptr;
    ElidedLabel* m_subject = nullptr;
    TabChip* m_previewChip = nullptr;
    TabChip* m_apiChip = nullptr;
    QPushButton* m_copy = nullptr;
    QWidget* m_content = nullptr;
    QStackedLayout* m_contentLayout = nullptr;
    TemplatePreview* m_preview = nullptr;
    TemplateSnippetView* m_snippet = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};
