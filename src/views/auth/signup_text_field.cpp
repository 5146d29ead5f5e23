/*
 * Builds a field from a framed box holding one editor, plus an error label below it that stays
 * hidden until a check fails. The lines argument picks the editor in the constructor, so exactly
 * one of m_line and m_multiLine is non-null, and text, setText and editor branch on that. The
 * box's border comes from a style sheet keyed on two dynamic properties. eventFilter sets
 * "focused" from the editor's focus events, and validate sets "invalid". Both go through
 * setBoxState, which re-polishes the box.
 */
#include "views/auth/signup_text_field.h"

#include "views/auth/secret_line_edit.h"
#include "widgets/palette.h"
#include "widgets/text_lines.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The invalid-and-focused rule comes last and is the most specific, so a focused field that failed
// its check keeps a 2-unit red border rather than turning green.
const QString kBoxSheet = QStringLiteral(
    "QFrame#signupFieldBox { background: white; border: 1px solid @fieldBorder; border-radius: 8px; }"
    "QFrame#signupFieldBox[focused=\"true\"] { border: 2px solid @signupGreen; }"
    "QFrame#signupFieldBox[invalid=\"true\"] { border: 1px solid @error; }"
    "QFrame#signupFieldBox[invalid=\"true\"][focused=\"true\"] { border: 2px solid @error; }"
    "QLineEdit, QLineEdit:focus, QPlainTextEdit { border: none; background: transparent; padding: 10px 12px;"
    " color: @ink; font-size: 14px; }");

// Text and Password get no hints. The constructor never calls this for Password, which uses
// SecretLineEdit instead.
Qt::InputMethodHints hintsFor(SignupTextField::Keyboard keyboard)
{
    switch (keyboard) {
    case SignupTextField::Keyboard::Email:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case SignupTextField::Keyboard::Phone:
        return Qt::ImhDialableCharactersOnly;
    case SignupTextField::Keyboard::WebAddress:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    case SignupTextField::Keyboard::Text:
    case SignupTextField::Keyboard::Password:
        break;
    }
    return Qt::ImhNone;
}
} // namespace

SignupTextField::SignupTextField(const QString& label, const QString& hint, Keyboard keyboard, int lines,
                                 QWidget* parent)
    : QWidget(parent), m_box(new QFrame(this)), m_error(new QLabel(this))
{
    m_box->setObjectName(QStringLiteral("signupFieldBox"));
    m_box->setStyleSheet(Palette::sheet(kBoxSheet));
    auto* boxLayout = new QHBoxLayout(m_box);
    boxLayout->setContentsMargins(2, 2, 8, 2);
    boxLayout->setSpacing(0);

    QWidget* editor = nullptr;
    // More than one line gives a QPlainTextEdit. A value of 1 or less gives a single-line editor.
    if (lines > 1) {
        m_multiLine = new QPlainTextEdit(m_box);
        m_multiLine->setPlaceholderText(hint);
        // Tab moves focus out of the field instead of inserting a tab character.
        m_multiLine->setTabChangesFocus(true);
        m_multiLine->setFrameShape(QFrame::NoFrame);
        m_multiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        TextLines::setHeightInLines(m_multiLine, lines);
        editor = m_multiLine;
    } else {
        m_line = keyboard == Keyboard::Password ? new SecretLineEdit(m_box) : new QLineEdit(m_box);
        m_line->setPlaceholderText(hint);
        if (keyboard != Keyboard::Password)
            m_line->setInputMethodHints(hintsFor(keyboard));
        editor = m_line;
    }
    editor->setAccessibleName(label);
    // The field watches its editor so that focus changes reach eventFilter and recolour the box.
    editor->installEventFilter(this);
    boxLayout->addWidget(editor, 1);

    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    // The label stays hidden until validate produces a message.
    m_error->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_box);
    layout->addWidget(m_error);
    // Focusing the field, for example from a label's buddy, passes focus to the editor.
    setFocusProxy(editor);
}

QString SignupTextField::text() const
{
    return m_line ? m_line->text() : m_multiLine->toPlainText();
}

void SignupTextField::setText(const QString& text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multiLine->setPlainText(text);
}

QWidget* SignupTextField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_multiLine;
}

void SignupTextField::setTrailingButton(QAbstractButton* button)
{
    // The button is reparented into the box and added after the editor. Because the editor has
    // stretch 1, the button ends up at the right end.
    button->setParent(m_box);
    m_box->layout()->addWidget(button);
}

void SignupTextField::setTextHidden(bool hidden)
{
    // qobject_cast yields null for a non-password or multi-line field, so the call does nothing
    // there.
    if (auto* secret = qobject_cast<SecretLineEdit*>(m_line))
        secret->setTextHidden(hidden);
}

bool SignupTextField::isTextHidden() const
{
    const auto* secret = qobject_cast<const SecretLineEdit*>(m_line);
    // Always false for a field that is not a SecretLineEdit.
    return secret && secret->isTextHidden();
}

bool SignupTextField::validate()
{
    // With no check set, the message is empty and the field passes.
    const QString message = m_check ? m_check(text()) : QString();
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    // The check's message, never the text, describes the field.
    editor()->setAccessibleDescription(message);
    // "invalid" tracks the message alone. Typing does not clear it; only the next validate does.
    setBoxState("invalid", !message.isEmpty());
    return message.isEmpty();
}

QString SignupTextField::errorText() const
{
    // isVisibleTo(this) judges the label's own hidden state relative to this widget, so the result
    // holds even before the window is shown.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

bool SignupTextField::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor's focus in and out events change the box. The base result is returned, so
    // every event still reaches the editor.
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setBoxState("focused", event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

// Returns early when nothing changes. Otherwise it unpolishes and repolishes the box, because the
// style sheet's property selectors are not re-evaluated on their own after setProperty.
void SignupTextField::setBoxState(const char* name, bool on)
{
    if (m_box->property(name).toBool() == on)
        return;
    m_box->setProperty(name, on);
    m_box->style()->unpolish(m_box);
    m_box->style()->polish(m_box);
    m_box->update();
}
