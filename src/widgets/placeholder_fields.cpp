/*
 * Builds one labelled line edit per placeholder name and keeps the fields in a list parallel to
 * the names, so values() and field() index both lists alike. Any edit re-emits edited(). The
 * static remove() deletes the whole widget through the caller's pointer and resets that pointer,
 * moving focus out first.
 */
#include "widgets/placeholder_fields.h"

#include "core/placeholder_fill.h"
#include "widgets/dialog_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PlaceholderFields::PlaceholderFields(const QStringList& names, const std::optional<QString>& clientName,
                                     const std::optional<QString>& businessName, QWidget* parent)
    : QWidget(parent), m_names(names)
{
    setObjectName(QStringLiteral("placeholderFields"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    for (const QString& name : m_names) {
        QString value;
        // With no client name "client_name" starts as "customer"; with no business name
        // "business_name" starts empty.
        if (name == QLatin1String("client_name"))
            value = clientName.value_or(QStringLiteral("customer"));
        else if (name == QLatin1String("business_name"))
            value = businessName.value_or(QString());
        const QString label = PlaceholderFill::label(name);
        auto* field = new QLineEdit(value, this);
        field->setObjectName(QStringLiteral("placeholderField"));
        field->setAccessibleName(label);
        layout->addWidget(DialogStyle::fieldLabel(label, this, field));
        layout->addWidget(field);
        // Fires on every text change, including one made in code.
        connect(field, &QLineEdit::textChanged, this, &PlaceholderFields::edited);
        m_fields.append(field);
    }
}

QStringList PlaceholderFields::values() const
{
    QStringList values;
    values.reserve(m_fields.size());
    for (const QLineEdit* field : m_fields)
        values.append(field->text());
    return values;
}

QLineEdit* PlaceholderFields::field(const QString& name) const
{
    // With a repeated name the first field is found; an unknown name gives -1 and so nullptr.
    const qsizetype index = m_names.indexOf(name);
    return index >= 0 ? m_fields.value(index) : nullptr;
}

void PlaceholderFields::followInTabOrder(QWidget* previous)
{
    for (QLineEdit* field : m_fields) {
        // With fields a and b the chain becomes previous, a, b; with no fields nothing changes.
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

void PlaceholderFields::remove(PlaceholderFields*& fields, QWidget* focusTarget)
{
    if (!fields)
        return;
    // The focus never stays on a field going away.
    if (fields->isAncestorOf(fields->window()->focusWidget()))
        focusTarget->setFocus();
    delete fields;
    // The caller's pointer is reset so a second call does nothing.
    fields = nullptr;
}
