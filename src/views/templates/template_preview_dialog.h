#pragma once

#include "models/email_template_preset.h"

#include <QDialog>

class HtmlView;
class QPushButton;

// A preset as a client would receive it: its subject as stored (placeholders kept) and its body with sample
// values in place of the placeholders. "Use This Template" closes the preview and asks for the preset.
class TemplatePreviewDialog : public QDialog
{
    Q_OBJECT
public:
    TemplatePreviewDialog(EmailTemplatePreset preset, QWidget* parent = nullptr);

    HtmlView* bodyView() const { return m_body; }

signals:
    void useRequested(const EmailTemplatePreset& preset);

private:
    QWidget* buildHeader();
    QWidget* buildSubject();

    EmailTemplatePreset m_preset;
    HtmlView* m_body = nullptr;
    QPushButton* m_use = nullptr;
};
