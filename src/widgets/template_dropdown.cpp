#include "widgets/template_dropdown.h"

#include "blocs/templates/template_choice_cubit.h"
#include "core/placeholder_fill.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/template_repository.h"
#include "widgets/dialog_style.h"
#include "widgets/field_combo_box.h"
#include "widgets/placeholder_fields.h"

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
      m_combo(new FieldComboBox(this)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("templateDropdown"));
    m_combo->setObjectName(QStringLiteral("templateCombo"));
    m_combo->setAccessibleName(QStringLiteral("Template"));
    m_combo->addItem(QStringLiteral("Custom"));
    QLabel* label = DialogStyle::fieldLabel(QStringLiteral("Template"), this, m_combo);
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
    const QStringList names = PlaceholderFill::extract(m_selectedMessage);
    if (!names.isEmpty()) {
        m_fields = new PlaceholderFields(names, m_clientName, m_choice->state().userName, this);
        m_fields->followInTabOrder(m_combo);
        connect(m_fields, &PlaceholderFields::edited, this, &TemplateDropdown::updateMessage);
        m_layout->addWidget(m_fields);
        m_fields->show();
    }
    updateMessage();
}

void TemplateDropdown::clearFields()
{
    m_selectedMessage.clear();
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
    m_messageField->setPlainText(PlaceholderFill::fill(m_selectedMessage, names, values));
    m_messageField->moveCursor(QTextCursor::End);
}
