/*
 * Builds a line edit, plain or secret, over a hidden error label, and drives both from validate().
 * The check's message fills the label, the accessible description and an "invalid" property that
 * style sheets can match, and errorText() reads it back without running the check again.
 */
#include "views/auth/form_text_field.h"

#include "views/auth/secret_line_edit.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

FormTextField::FormTextField(const QString& accessibleName, QWidget* parent, Kind kind)
    : QWidget(parent), m_edit(kind == Kind::Secret ? new SecretLineEdit(this) : new QLineEdit(this)),
      m_error(new QLabel(this))
{
    m_edit->setAccessibleName(accessibleName);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
}

bool FormTextField::validate()
{
    // With no check set, the message is empty and any text passes.
    const QString message = m_check ? m_check(m_edit->text()) : QString();
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_edit->setAccessibleDescription(message);
    m_edit->setProperty("invalid", !message.isEmpty());
    // Unpolish then polish makes the style re-read the changed property; without it the invalid
    // look would not follow.
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
    return message.isEmpty();
}

QString FormTextField::errorText() const
{
    // isVisibleTo(this) looks only at the label's own state, so the message is reported even while
    // the form itself is off screen.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void FormTextField::setTextHidden(bool hidden)
{
    if (auto* secret = qobject_cast<SecretLineEdit*>(m_edit))
        secret->setTextHidden(hidden);
}

bool FormTextField::isTextHidden() const
{
    const auto* secret = qobject_cast<const SecretLineEdit*>(m_edit);
    return secret && secret->isTextHidden();
}
