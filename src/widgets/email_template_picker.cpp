/*
 * Builds a "Template" drop-down with a "Use template" button, loads the e-mail templates the first
 * time the picker is shown, and turns the chosen template into a filled subject and text. Picking
 * an entry records its id and rebuilds one field per placeholder found in the template's subject
 * and text. It also enables the button only when that id matches a loaded template. Pressing the
 * button fills both texts with the fields' current values and emits templateUsed. Each change of
 * the cubit's state offers the list to the combo again, together with the remembered id.
 */
#include "widgets/email_template_picker.h"

#include "blocs/templates/template_choice_cubit.h"
#include "core/placeholder_fill.h"
#include "core/provided_objects.h"
#include "core/strip_html_tags.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"
#include "widgets/button_style.h"
#include "widgets/dialog_style.h"
#include "widgets/placeholder_fields.h"
#include "widgets/template_combo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

EmailTemplatePicker::EmailTemplatePicker(std::optional<QString> clientName, QWidget* parent)
    : QWidget(parent), m_clientName(std::move(clientName)), m_combo(new TemplateCombo(this)),
      m_use(new QPushButton(QStringLiteral("Use template"), this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("emailTemplatePicker"));
    m_combo->setObjectName(QStringLiteral("emailTemplateCombo"));
    QLabel* label = DialogStyle::fieldLabel(QStringLiteral("Template"), this, m_combo);
    m_use->setObjectName(QStringLiteral("useTemplateButton"));
    // Keeps the button from becoming the dialog's default when it has focus, so Enter in the form
    // does not fire it.
    m_use->setAutoDefault(false);
    // Stays disabled until a selection resolves to a loaded template in onTemplateChanged.
    m_use->setEnabled(false);
    ButtonStyle::makeText(m_use);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_combo, 1);
    row->addWidget(m_use);
    m_layout->addLayout(row);
    // activated is emitted only for the user's own choice, not for programmatic changes, so render
    // re-offering the list does not clear the placeholder fields.
    connect(m_combo, &QComboBox::activated, this, &EmailTemplatePicker::onTemplateChanged);
    connect(m_use, &QPushButton::clicked, this, &EmailTemplatePicker::use);
}

EmailTemplatePicker::~EmailTemplatePicker() = default;

QString EmailTemplatePicker::subjectOf(const Template& t)
{
    // A missing subject or one of only whitespace falls back to the name: subject "  " with name
    // "Reminder" gives "Reminder".
    return t.subject && !t.subject->trimmed().isEmpty() ? *t.subject : t.name;
}

QString EmailTemplatePicker::textOf(const Template& t)
{
    // The plain message is used unless it is blank and an HTML body exists; a blank message with
    // no HTML body is returned as it is.
    if (!t.message.trimmed().isEmpty() || !t.htmlBody)
        return t.message;
    return stripHtmlTags(*t.htmlBody);
}

void EmailTemplatePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cubit is created on the first show and kept, so later shows neither reload nor connect
    // again.
    if (m_choice)
        return;
    auto* templates = ProvidedObjects::maybeOf<TemplateRepository>(this);
    auto* auth = ProvidedObjects::maybeOf<AuthRepository>(this);
    if (!templates || !auth)
        return; // nothing to offer: the form stays a plain form
    m_choice = new TemplateChoiceCubit(*templates, *auth, this, TemplateChoiceCubit::kEmail);
    // Connected before the loads start, so every state change, including the loaded results,
    // re-renders the combo.
    connect(m_choice, &CubitBase::changed, this, &EmailTemplatePicker::render);
    m_choice->loadTemplates();
    m_choice->loadUserName();
}

void EmailTemplatePicker::render()
{
    m_combo->offer(m_choice->state().templates, m_selectedId);
}

const Template* EmailTemplatePicker::chosen() const
{
    // No selection, or templates never loaded because a repository was not provided, means no
    // template.
    if (!m_selectedId || !m_choice)
        return nullptr;
    const QList<Template>& templates = m_choice->state().templates;
    const auto found = std::find_if(templates.begin(), templates.end(), [this](const Template& t) {
        // Ids are compared as text because the selection is kept as a string: template 42 matches
        // "42".
        return QString::number(t.id) == *m_selectedId;
    });
    // Returns a pointer into the cubit's current template list; the callers here use it straight
    // away.
    return found == templates.end() ? nullptr : &*found;
}

void EmailTemplatePicker::onTemplateChanged(int index)
{
    m_selectedId = m_combo->idAt(index);
    // The previous template's fields are removed on every change, including a change to an entry
    // that resolves to no template.
    clearFields();
    const Template* t = chosen();
    m_use->setEnabled(t != nullptr);
    if (!t)
        return;
    // The subject's placeholders first, then the text's, each once.
    const QStringList names = PlaceholderFill::extract(subjectOf(*t) + QStringLiteral("\n") + textOf(*t));
    if (names.isEmpty())
        return;
    // The client name and the signed-in user's name from the cubit are handed to the fields for
    // filling matching placeholders.
    m_fields = new PlaceholderFields(names, m_clientName, m_choice->state().userName, this);
    // Tabbing on from "Use template" moves into the new fields.
    m_fields->followInTabOrder(m_use);
    m_layout->addWidget(m_fields);
    m_fields->show();
}

void EmailTemplatePicker::clearFields()
{
    PlaceholderFields::remove(m_fields, m_combo);
}

QStringList EmailTemplatePicker::placeholderNames() const
{
    return m_fields ? m_fields->names() : QStringList();
}

QLineEdit* EmailTemplatePicker::placeholderField(const QString& name) const
{
    return m_fields ? m_fields->field(name) : nullptr;
}

void EmailTemplatePicker::use()
{
    const Template* t = chosen();
    if (!t)
        return;
    // A template without placeholders passes empty name and value lists to the fill.
    const QStringList names = m_fields ? m_fields->names() : QStringList();
    const QStringList values = m_fields ? m_fields->values() : QStringList();
    // Both filled texts go out in one signal; the picker never writes to the form itself.
    emit templateUsed(PlaceholderFill::fill(subjectOf(*t), names, values),
                      PlaceholderFill::fill(textOf(*t), names, values));
}
