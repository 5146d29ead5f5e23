#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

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
    QStringList placeholderNames() const { return m_names; }
    QLineEdit* placeholderField(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onTemplateChanged(int index);
    void clearFields();
    QLineEdit* addField(const QString& name, const QString& value);
    void updateMessage();

    QPointer<QPlainTextEdit> m_messageField;
    std::optional<QString> m_clientName;
    TemplateChoiceCubit* m_choice = nullptr;
    QComboBox* m_combo;
    QWidget* m_fields = nullptr;
    QVBoxLayout* m_layout;
    std::optional<QString> m_selectedId;
    QString m_selectedMessage;
    QStringList m_names;
    QList<QLineEdit*> m_fieldEdits; // parallel to m_names
};
