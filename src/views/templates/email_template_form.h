#pragma once

#include <QWidget>

class CodePreviewSwitch;
class HtmlCodeEditor;
class HtmlPreview;
class IconTextField;
class QStackedWidget;

// The e-mail editor's form: "Template Name", "Email Subject", and the body as HTML code or as its preview
// (the "Code"/"Preview" switch). The preview is drawn only when it is shown, never on every keystroke.
class EmailTemplateForm : public QWidget
{
    Q_OBJECT
public:
    explicit EmailTemplateForm(QWidget* parent = nullptr);

    void setTexts(const QString& name, const QString& subject, const QString& html);
    QString name() const;
    QString subject() const;
    QString html() const;

    // Shows "Required" under an empty name or subject; true when both hold text.
    bool validate();
    // Puts the placeholder into the HTML text (see HtmlCodeEditor::insertText).
    void insertPlaceholder(const QString& placeholder);

    bool isPreview() const;
    void setPreview(bool preview);

    IconTextField* nameField() const { return m_name; }
    IconTextField* subjectField() const { return m_subject; }
    HtmlCodeEditor* editor() const { return m_editor; }
    HtmlPreview* preview() const { return m_preview; }
    CodePreviewSwitch* modeSwitch() const { return m_switch; }

private:
    void showMode();

    IconTextField* m_name;
    IconTextField* m_subject;
    CodePreviewSwitch* m_switch;
    QStackedWidget* m_body;
    HtmlCodeEditor* m_editor;
    QWidget* m_previewBox;
    HtmlPreview* m_preview;
};
