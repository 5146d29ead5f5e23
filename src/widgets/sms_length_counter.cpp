/*
 * Keeps a label with the followed field's length and SMS part count, coloured by length. follow
 * ties the field's textChanged to setLength, which redraws only when the length really changed;
 * the static helpers compute the text and the colour.
 */
#include "widgets/sms_length_counter.h"

#include "widgets/palette.h"

#include <QPlainTextEdit>
#include <QTextDocument>

SmsLengthCounter::SmsLengthCounter(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("smsLengthCounter"));
    setTextFormat(Qt::PlainText);
    // m_length starts at -1, so this first call always sets the text and the colour.
    setLength(0);
}

void SmsLengthCounter::follow(QPlainTextEdit* field)
{
    disconnect(m_connection);
    m_field = field;
    if (!field)
        return;
    // The document's character count holds one paragraph end more than the text, and costs nothing to ask,
    // unlike copying the text out on every keystroke.
    const auto count = [this] {
        if (m_field)
            setLength(m_field->document()->characterCount() - 1);
    };
    m_connection = connect(field, &QPlainTextEdit::textChanged, this, count);
    count();
}

void SmsLengthCounter::setLength(qsizetype length)
{
    // Keystrokes that leave the length unchanged skip the restyle.
    if (length == m_length)
        return;
    m_length = length;
    const QString line = lineFor(length);
    setText(line);
    setStyleSheet(
        QStringLiteral("QLabel { font-size: 12px; color: %1; }").arg(Palette::css(colorFor(length))));
}

qsizetype SmsLengthCounter::messageCount(qsizetype length)
{
    // Integer ceiling division: 146 gives (146 + 144) / 145 = 2, 145 gives 1, and 0 gives 0.
    return (length + kCharactersPerMessage - 1) / kCharactersPerMessage;
}

QString SmsLengthCounter::lineFor(qsizetype length)
{
    const qsizetype messages = messageCount(length);
    return QString::number(length) + QStringLiteral(" characters • ") + QString::number(messages) +
           QStringLiteral(" message") + (messages >= 2 ? QStringLiteral("s") : QString());
}

QColor SmsLengthCounter::colorFor(qsizetype length)
{
    // Above one part, from 146 characters on, the line turns orange.
    return length > kCharactersPerMessage ? Palette::kOrange : Palette::kMutedText;
}
