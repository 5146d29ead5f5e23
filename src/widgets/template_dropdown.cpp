/*
 * Lets the user pick a template and fills the message field from it. The template cubit is created
 * on the first show; its changes rebuild the combo through render. Picking an item replaces any
 * placeholder fields, and updateMessage writes the template, with the field values filled in, into
 * the message field after each edit.
 */
#include "widgets/template_dropdown.h"

#include "blocs/templates/template_choice_cubit.h"
#include "core/placeholder_fill.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"
#include "widgets/dialog_style.h"
#include "widgets/placeholder_fields.h"
#include "widgets/template_combo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

TemplateDropdown::TemplateDropdown(QPlainTextEdit* messageField, std::optional<QString> clientName,
                                   QWidget* parent)
    : QWidget(parent), m_messageField(messageField), m_clientName(std::move(clientName)),
      m_combo(new TemplateCombo(this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("templateDropdown"));
    m_combo->setObjectName(QStringLiteral("templateCombo"));
    QLabel* label = DialogStyle::fieldLabel(QStringLiteral("Template"), this, m_combo);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(label);
    m_layout->addWidget(m_combo);
    // activated fires only on user choices, not on offer's programmatic selection.
    connect(m_combo, &QComboBox::activated, this, &TemplateDropdown::onTemplateChanged);
}

TemplateDropdown::~TemplateDropdown() = default;

void TemplateDropdown::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cubit is created on the first show only; later shows reuse it.
    if (m_choice)
        return;
    m_choice = new TemplateChoiceCubit(ProvidedObjects::of<TemplateRepository>(this),
                                       ProvidedObjects::of<AuthRepository>(this), this);
    connect(m_choice, &CubitBase::changed, this, &TemplateDropdown::render);
    m_choice->loadTemplates();
    m_choice->loadUserName();
}

void TemplateDropdown::render()
{
    // The offered list arrives once; the items are rebuilt without touching the message field.
    m_combo->offer(m_choice->state().templates, m_selectedId);
}

void TemplateDropdown::onTemplateChanged(int index)
{
    m_selectedId = m_combo->idAt(index);
    clearFields();
    // Choosing "Custom" empties the message field.
    if (!m_selectedId) {
        if (m_messageField)
            m_messageField->clear();
        return;
    }
    // Without a cubit the list is empty, so nothing matches and the method returns below.
    const QList<Template>& templates = m_choice ? m_choice->state().templates : QList<Template>();
    const auto chosen = std::find_if(templates.begin(), templates.end(), [this](const Template& t) {
        return QString::number(t.id) == *m_selectedId;
    });
    // An unknown id leaves the fields cleared and the message as it was.
    if (chosen == templates.end())
        return;
    m_selectedMessage = chosen->message;
    const QStringList names = PlaceholderFill::extract(m_selectedMessage);
    if (!names.isEmpty()) {
        m_fields = new PlaceholderFields(names, m_clientName, m_choice->state().userName, this);
        // The placeholder fields come right after the combo in the tab order.
        m_fields->followInTabOrder(m_combo);
        connect(m_fields, &PlaceholderFields::edited, this, &TemplateDropdown::updateMessage);
        m_layout->addWidget(m_fields);
        m_fields->show();
    }
    // Runs even without placeholders, so the template's text goes into the message field as it
    // stands.
    updateMessage();
}

void TemplateDropdown::clearFields()
{
    m_selectedMessage.clear();
    // Removes the previous template's placeholder fields, if any, with the combo passed along.
    PlaceholderFields::remove(m_fields, m_combo);
}

QStringList TemplateDropdown::placeholderNames() const
{
    return m_fields ? m_fields->names() : QStringList();
}

QLineEdit* TemplateDropdown::placeholderField(const QString& name) const
{
    return m_fields ? m_fields->field(name) : nullptr;
}

void TemplateDropdown::updateMessage()
{
    if (!m_selectedId || !m_messageField)
        return;
    const QStringList names = m_fields ? m_fields->names() : QStringList();
    const QStringList values = m_fields ? m_fields->values() : QStringList();
    // The whole message is replaced, so any hand edits are lost at the next placeholder edit.
    m_messageField->setPlainText(PlaceholderFill::fill(m_selectedMessage, names, values));
    // The caret goes to the end, after the filled-in text.
    m_messageField->moveCursor(QTextCursor::End);
}
