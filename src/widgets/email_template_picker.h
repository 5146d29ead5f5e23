#pragma once

#include "widgets/template_combo.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class PlaceholderFields;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TemplateChoiceCubit;
struct Template;

// The e-mail forms' way to start from an e-mail template: a "Template" drop-down with "Custom" and the
// business's e-mail templates, one field per placeholder of the chosen one (filled in as the SMS template
// selector fills them), and "Use template", which hands over the template's subject and text with the
// placeholders filled. The form decides what to do with them; the picker never touches its fields. Loads the
// templates and the signed-in user's name the first time it is shown; a failed load leaves only "Custom".
class EmailTemplatePicker : public QWidget
{
    Q_OBJECT
public:
    // clientName fills "client_name" ("customer" when none).
    EmailTemplatePicker(std::optional<QString> clientName, QWidget* parent);
    ~EmailTemplatePicker() override;

    // A template's subject: its own subject, or its name when it has none.
    static QString subjectOf(const Template& t);
    // A template's text: its plain-text message, or its HTML body as plain text when the message is empty.
    static QString textOf(const Template& t);

    QComboBox* comboBox() const { return m_combo; }
    QPushButton* useButton() const { return m_use; }
    QStringList placeholderNames() const;
    QLineEdit* placeholderField(const QString& name) const;

signals:
    // "Use template": the chosen template's subject and text, placeholders filled.
    void templateUsed(const QString& subject, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onTemplateChanged(int index);
    void clearFields();
    void use();
    const Template* chosen() const;

    std::optional<QString> m_clientName;
    TemplateChoiceCubit* m_choice = nullptr;
    TemplateCombo* m_combo;
    QPushButton* m_use;
    PlaceholderFields* m_fields = nullptr; // none while the chosen template has no placeholders
    QVBoxLayout* m_layout;
    std::optional<QString> m_selectedId;
};
