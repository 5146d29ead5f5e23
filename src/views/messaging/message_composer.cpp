/*
 * Builds the text part of a sending tab from top to bottom: the template drop-down, a labelled
 * message field, then a length counter and an encoding line that both follow that field. The field
 * is created before the drop-down because the drop-down is given the field to write into. text()
 * and clear() only read or empty the field.
 */
#include "views/messaging/message_composer.h"

#include "widgets/palette.h"
#include "widgets/sms_encoding_line.h"
#include "widgets/sms_length_counter.h"
#include "widgets/template_dropdown.h"
#include "widgets/text_lines.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

MessageComposer::MessageComposer(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_message = new QPlainTextEdit(this);
    m_template = new TemplateDropdown(m_message, std::nullopt, this);
    layout->addWidget(m_template);

    auto* label = new QLabel(QStringLiteral("Message"), this);
    label->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 13px; font-weight: 600; color: @bodyText;")));
    label->setBuddy(m_message);
    layout->addWidget(label);
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    // Tab moves the focus out of the field instead of typing a tab character, so keyboard users
    // can leave it.
    m_message->setTabChangesFocus(true);
    TextLines::setHeightInLines(m_message, kMessageLines);
    layout->addWidget(m_message);
    m_counter = new SmsLengthCounter(this);
    m_counter->setObjectName(QStringLiteral("smsLengthCounter"));
    m_counter->follow(m_message);
    layout->addWidget(m_counter);
    auto* encoding = new SmsEncodingLine(this);
    encoding->follow(m_message);
    layout->addWidget(encoding);
}

QString MessageComposer::text() const
{
    return m_message->toPlainText();
}

void MessageComposer::clear()
{
    m_message->clear();
}
