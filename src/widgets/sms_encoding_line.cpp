/*
 * Shows how the followed field's text will be encoded and, for Unicode text that has plain
 * look-alikes, offers a button that swaps them. follow connects the field's textChanged to update,
 * which recomputes the description and the button's visibility. usePlainCharacters rewrites the
 * whole text as one undoable edit and keeps the cursor at the matching spot.
 */
#include "widgets/sms_encoding_line.h"

#include "core/plain_sms_text.h"
#include "core/sms_encoding.h"
#include "widgets/button_style.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

SmsEncodingLine::SmsEncodingLine(QWidget* parent)
    : QWidget(parent), m_line(new QLabel(this)),
      m_plain(new QPushButton(QStringLiteral("Use plain characters"), this))
{
    setObjectName(QStringLiteral("smsEncodingLine"));
    m_line->setObjectName(QStringLiteral("smsEncoding"));
    m_line->setTextFormat(Qt::PlainText);
    m_line->setWordWrap(true);
    m_line->setStyleSheet(
        QStringLiteral("QLabel { font-size: 12px; color: %1; }").arg(Palette::css(Palette::kMutedText)));
    m_plain->setObjectName(QStringLiteral("usePlainCharacters"));
    m_plain->setAccessibleName(m_plain->text());
    m_plain->setToolTip(QStringLiteral("Replace typographic quotes, dashes, the ellipsis and odd spaces with "
                                       "characters every phone sends as GSM-7"));
    m_plain->setAccessibleDescription(m_plain->toolTip());
    ButtonStyle::makeText(m_plain);
    // The button starts hidden; update shows it only when a replacement would help.
    m_plain->hide();
    connect(m_plain, &QPushButton::clicked, this, &SmsEncodingLine::usePlainCharacters);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line, 1);
    layout->addWidget(m_plain);
    // With no field followed yet, update describes an empty text.
    update();
}

void SmsEncodingLine::follow(QPlainTextEdit* field)
{
    // The previous field's connection is dropped first, so only one field drives the line.
    disconnect(m_connection);
    m_field = field;
    if (field)
        m_connection = connect(field, &QPlainTextEdit::textChanged, this, &SmsEncodingLine::update);
    update();
}

QString SmsEncodingLine::line() const
{
    return m_line->text();
}

void SmsEncodingLine::update()
{
    const QString text = m_field ? m_field->toPlainText() : QString();
    const SmsCost cost = SmsEncoding::costOf(text);
    const QString line = SmsEncoding::describe(cost);
    // The label is set only when the description changed, which avoids needless relayouts on each
    // keystroke.
    if (m_line->text() != line)
        m_line->setText(line);
    // The button helps only when the text is Unicode and has characters PlainSmsText can replace;
    // plain GSM-7 text never shows it.
    const bool canReplace = cost.alphabet == SmsAlphabet::Unicode && PlainSmsText::hasReplacements(text);
    // isVisibleTo checks the button's own visibility relative to this widget, so it stays correct
    // while the dialog itself is hidden.
    if (m_plain->isVisibleTo(this) != canReplace) {
        // Keep the focus in the field rather than lose it with the button that had it.
        if (!canReplace && m_plain->hasFocus() && m_field)
            m_field->setFocus();
        m_plain->setVisible(canReplace);
    }
}

void SmsEncodingLine::usePlainCharacters()
{
    if (!m_field)
        return;
    const QString text = m_field->toPlainText();
    const QString plain = PlainSmsText::of(text);
    // Text with nothing to replace is left alone, so no empty undo step is recorded.
    if (plain == text)
        return;
    QTextCursor cursor(m_field->document());
    // The caret position is read before the replacement, while it still refers to the old text.
    const int position = m_field->textCursor().position();
    // One edit block: a single undo step brings the typographic characters back.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(plain);
    cursor.endEditBlock();
    QTextCursor at = m_field->textCursor();
    // Replacements can change the text's length, so the old caret position is mapped into the new
    // text instead of reused.
    at.setPosition(int(PlainSmsText::mapPosition(text, position)));
    m_field->setTextCursor(at);
    m_field->setFocus();
}
