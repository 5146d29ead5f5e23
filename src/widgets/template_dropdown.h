#pragma once

#include "widgets/template_combo.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class PlaceholderFields;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TemplateChoiceCubit;

// The template selector of the SMS forms: a "Template" drop-down with "Custom" and the business's SMS
// templates, and one field per placeholder of the chosen template. Every change writes the template with
// its placeholders filled into the form's message field (replacing what it held); "Custom" empties it.
// Loads the templates and the signed-in user's name the first time it is shown; a failed load leaves only
// "Custom".
class TemplateDropdown : public QWidget
{
    Q_OBJECT
public:
    // messageField belongs to the caller. clientName fills "client_name" ("customer" when none).
    TemplateDropdown(QPlainTextEdit* messageField, std::optional<QString> clientName, QWidget* parent);
    ~TemplateDropdown() override;

    // For templates chosen from now on (a form whose recipient changes).
    void setClientName(std::optional<QString> clientName) { m_clientName = std::move(clientName); }

    QComboBox* comboBox() const { return m_combo; }
    // The chosen template's id in decimal, none for "Custom".
    std::optional<QString> selectedId() const { return m_selectedId; }
    // The chosen template's placeholders, in order of first appearance, and their fields.
    QStringList placeholderNames() const;
    QLineEdit* placeholderField(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onTemplateChanged(int index);
    void clearFields();
    void updateMessage();

    QPointer<QPlainTextEdit> m_messageField;
    std::optional<QString> m_clientName;
    TemplateChoiceCubit* m_choice = nullptr;
    TemplateCombo* m_combo;
    PlaceholderFields* m_fields = nullptr; // none while the chosen template has no placeholders
    QVBoxLayout* m_layout;
    std::optional<QString> m_selectedId;
    QString m_selectedMessage;
};
