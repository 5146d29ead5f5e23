#pragma once

#include "models/email_template_preset.h"

#include <QDialog>

class QTabWidget;

// "Choose a Template": the built-in presets, one tab per category, as cards in two columns. Pressing a card,
// or "Use This Template" in its preview, closes the gallery and reports the preset.
class TemplateGalleryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TemplateGalleryDialog(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    // Opens the preview of preset over the gallery (what a card's "Preview" does).
    void openPreview(const EmailTemplatePreset& preset);

signals:
    void presetChosen(const EmailTemplatePreset& preset);

private:
    QWidget* buildHeader();
    QWidget* buildCategoryPage(const QString& category);
    void choose(const EmailTemplatePreset& preset);

    QTabWidget* m_tabs = nullptr;
};
