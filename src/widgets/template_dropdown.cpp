#include "widgets/template_dropdown.h"

#include "blocs/templates/template_choice_cubit.h"
#include "core/placeholder_fill.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"
#include "widgets/field_combo_box.h"
#include "widgets/palette.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @iconGrey;")));
    return label;
}
} // namespace

TemplateDropdown::TemplateDropdown(QPlainTextEdit* messageField, std::optional<QString> clientName,
                                   QWidget* parent)
    : QWidget(parent), m_messageField(messageField), m_clientName(std::move(clientName)),
      m_combo(new FieldComboBox(this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("templateDropdown"));
    m_combo->setObjectName(QStringLiteral("templateCombo"));
    m_combo->setAccessibleName(QStringLiteral("Template"));
    m_combo->addItem(QStringLiteral("Custom"));
    QLabel* label = caption(QStringLiteral("Template"), this);
    label->setBuddy(m_combo);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(label);
    m_layout->addWidget(m_combo);
    connect(m_combo, &QComboBox::activated, this, &TemplateDropdown::onTemplateChanged);
}

TemplateDropdown::~TemplateDropdown() = default;

void TemplateDropdown::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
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

void TemplateDropdown::onTemplateChanged(int index)
{
    const QVariant id = m_combo->itemData(index);
    m_selectedId = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    clearFields();
    if (!m_selectedId) {
        if (m_messageField)
            m_messageField->clear();
        return;
    }
    const QList<Template>& templates = m_choice ? m_choice->state().templates : QList<Template>();
    const auto chosen = std::find_if(templates.begin(), templates.end(), [this](const Template& t) {
        return QString::number(t.id) == *m_selectedId;
    });
    if (chosen == templates.end())
        return;
    m_selectedMessage = chosen->message;
    m_names = PlaceholderFill::extract(m_selectedMessage);
    if (!m_names.isEmpty()) {
        m_fields = new QWidget(this);
        m_fields->setObjectName(QStringLiteral("placeholderFields"));
        auto* fieldsLayout = new QVBoxLayout(m_fields);
        fieldsLayout->setContentsMargins(0, 6, 0, 0);
        fieldsLayout->setSpacing(4);
        const std::optional<QString> userName = m_choice->state().userName;
        QWidget* previous = m_combo;
        for (const QString& name : m_names) {
            QString value;
            if (name == QLatin1String("client_name"))
                value = m_clientName.value_or(QStringLiteral("customer"));
            else if (name == QLatin1String("business_name"))
                value = userName.value_or(QString());
            QLineEdit* field = addField(name, value);
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
        m_layout->addWidget(m_fields);
        m_fields->show();
    }
    updateMessage();
}

QLineEdit* TemplateDropdown::addField(const QString& name, const QString& value)
{
    const QString label = PlaceholderFill::label(name);
    QLabel* title = caption(label, m_fields);
    auto* field = new QLineEdit(value, m_fields);
    field->setObjectName(QStringLiteral("placeholderField"));
    field->setAccessibleName(label);
    title->setBuddy(field);
    m_fields->layout()->addWidget(title);
    m_fields->layout()->addWidget(field);
    connect(field, &QLineEdit::textChanged, this, &TemplateDropdown::updateMessage);
    m_fieldEdits.append(field);
    return field;
}

void TemplateDropdown::clearFields()
{
    m_names.clear();
    m_fieldEdits.clear();
    m_selectedMessage.clear();
    if (m_fields) {
        // Focus stays on the drop-down, never on a field going away.
        if (m_fields->isAncestorOf(QWidget::focusWidget()))
            m_combo->setFocus();
        delete m_fields;
        m_fields = nullptr;
    }
}

QLineEdit* TemplateDropdown::placeholderField(const QString& name) const
{
    const qsizetype index = m_names.indexOf(name);
    return index >= 0 ? m_fieldEdits.value(index) : nullptr;
}

void TemplateDropdown::updateMessage()
{
    if (!m_selectedId || !m_messageField)
        return;
    QStringList values;
    values.reserve(m_fieldEdits.size());
    for (const QLineEdit* field : m_fieldEdits)
        values.append(field->text());
    m_messageField->setPlainText(PlaceholderFill::fill(m_selectedMessage, m_names, values));
    m_messageField->moveCursor(QTextCursor::End);
}
