#pragma once

#include "models/email_template_preset.h"

#include <QAbstractButton>

class QToolButton;

// A preset in the gallery: an e-mail icon tile with a "Preview" button in its top-right corner, the title
// (bold, one line) and the description (up to two lines). Pressing the card (click, Enter or Space) chooses
// the preset.
class PresetCard : public QAbstractButton
{
    Q_OBJECT
public:
    PresetCard(EmailTemplatePreset preset, QWidget* parent = nullptr);

    const EmailTemplatePreset& preset() const { return m_preset; }
    QToolButton* previewButton() const { return m_previewButton; }

signals:
    void previewRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect tileRect() const;

    EmailTemplatePreset m_preset;
    QToolButton* m_previewButton;
};
