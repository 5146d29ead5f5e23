#pragma once

#include <QWidget>

class QToolButton;

// The two-segment switch over the e-mail body: "Code" (the HTML editor) or "Preview" (the rendered body).
class CodePreviewSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit CodePreviewSwitch(QWidget* parent = nullptr);

    bool isPreview() const;
    void setPreview(bool preview);
    QToolButton* codeButton() const { return m_code; }
    QToolButton* previewButton() const { return m_preview; }

signals:
    void previewChanged(bool preview);

private:
    QToolButton* addSegment(const QString& text, const QString& icon, const QString& name);

    QToolButton* m_code;
    QToolButton* m_preview;
};
