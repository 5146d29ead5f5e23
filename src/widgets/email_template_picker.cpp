#include "widgets/email_template_picker.h"
#include "widgets/dialog_style.h"

#include "blocs/templates/template_choice_cubit.h"
#include "core/placeholder_fill.h"
#include "core/provided_objects.h"
#include "core/strip_html_tags.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"
#include "widgets/button_style.h"
#include "widgets/field_combo_box.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent);
}
} // namespace

EmailTemplatePicker::EmailTemplatePicker(std::optional<QString> clientName, QWidget* parent)
    : QWidget(parent), m_clientName(std::move(clientName)), m_combo(new FieldComboBox(this)),
      m_use(new QPushButton(QStringLiteral("Use template"), this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("emailTemplatePicker"));
    m_combo->setObjectName(QStringLiteral("emailTemplateCombo"));
    m_combo->setAccessibleName(QStringLiteral("Template"));
    m_combo->addItem(QStringLiteral("Custom"));
    QLabel* label = caption(QStringLiteral("Template"), this);
    label->setBuddy(m_combo);
    m_use->setObjectName(QStringLiteral("useTemplateButton"));
    m_use->setAutoDefault(false);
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
    connect(m_combo, &QComboBox::activated, this, &EmailTemplatePicker::onTemplateChanged);
    connect(m_use, &QPushButton::clicked, this, &EmailTemplatePicker::use);
}

EmailTemplatePicker::~EmailTemplatePicker() = default;

QString EmailTemplatePicker::subjectOf(const Template& t)
{
    return t.subject && !t.subject->trimmed().isEmpty() ? *t.subject : t.name;
}

QString EmailTemplatePicker::textOf(const Template& t)
{
    if (!t.message.trimmed().isEmpty() || !t.htmlBody)
        return t.message;
    return stripHtmlTags(*t.htmlBody);
}

void EmailTemplatePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_choice)
        return;
    auto* templates = ProvidedObjects::maybeOf<TemplateRepository>(this);
    auto* auth = ProvidedObjects::maybeOf<AuthRepository>(this);
    if (!templates || !auth)
        return; // nothing to offer: the form stays a plain form
    m_choice = new TemplateChoiceCubit(*templates, *auth, this, TemplateChoiceCubit::kEmail);
    connect(m_choice, &CubitBase::changed, this, &EmailTemplatePicker::render);
    m_choice->loadTemplates();
    m_choice->loadUserName();
}

void EmailTemplatePicker::render()
{
    const QList<Template>& templates = m_choice->state().templates;
    if (m_combo->count() == templates.size() + 1)
        return;
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    m_combo->addItem(QStringLiteral("Custom"));
    for (const Template& t : templates)
        m_combo->addItem(t.name, QString::number(t.id));
    m_combo->setCurrentIndex(m_selectedId ? std::max(0, m_combo->findData(*m_selectedId)) : 0);
}

const Template* EmailTemplatePicker::chosen() const
{
    if (!m_selectedId || !m_choice)
        return nullptr;
    const QList<Template>& templates = m_choice->state().templates;
    const auto found = std::find_if(templates.begin(), templates.end(), [this](const Template& t) {
        return QString::number(t.id) == *m_selectedId;
    });
    return found == templates.end() ? nullptr : &*found;
}

void EmailTemplatePicker::onTemplateChanged(int index)
{
    const QVariant id = m_combo->itemData(index);
    m_selectedId = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    clearFields();
    const Template* t = chosen();
    m_use->setEnabled(t != nullptr);
    if (!t)
        return;
    // The subject's placeholders first, then the text's, each once.
    m_names = PlaceholderFill::extract(subjectOf(*t) + QStringLiteral("\n") + textOf(*t));
    if (m_names.isEmpty())
        return;
    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("placeholderFields"));
    auto* fieldsLayout = new QVBoxLayout(m_fields);
    fieldsLayout->setContentsMargins(0, 6, 0, 0);
    fieldsLayout->setSpacing(4);
    const std::optional<QString> userName = m_choice->state().userName;
    QWidget* previous = m_use;
    for (const QString& name : m_names) {
        QString value;
        if (name == QLatin1String("client_name"))
            value = m_clientName.value_or(QStringLiteral("customer"));
        else if (name == QLatin1String("business_name"))
            value = userName.value_or(QString());
        const QString label = PlaceholderFill::label(name);
        QLabel* title = caption(label, m_fields);
        auto* field = new QLineEdit(value, m_fields);
        field->setObjectName(QStringLiteral("placeholderField"));
        field->setAccessibleName(label);
        title->setBuddy(field);
        fieldsLayout->addWidget(title);
        fieldsLayout->addWidget(field);
        m_fieldEdits.append(field);
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    m_layout->addWidget(m_fields);
    m_fields->show();
}

void EmailTemplatePicker::clearFields()
{
    m_names.clear();
    m_fieldEdits.clear();
    if (m_fields) {
        // Focus stays on the drop-down, never on a field going away.
        if (m_fields->isAncestorOf(QWidget::focusWidget()))
            m_combo->setFocus();
        delete m_fields;
        m_fields = nullptr;
    }
}

QLineEdit* EmailTemplatePicker::placeholderField(const QString& name) const
{
    const qsizetype index = m_names.indexOf(name);
    return index >= 0 ? m_fieldEdits.value(index) : nullptr;
}

void EmailTemplatePicker::use()
{
    const Template* t = chosen();
    if (!t)
        return;
    QStringList values;
    values.reserve(m_fieldEdits.size());
    for (const QLineEdit* field : m_fieldEdits)
        values.append(field->text());
    emit templateUsed(PlaceholderFill::fill(subjectOf(*t), m_names, values),
                      PlaceholderFill::fill(textOf(*t), m_names, values));
}
