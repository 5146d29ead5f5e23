/*
 * A labelled text field that is either a single-line QLineEdit or, when options.lines is over 1, a
 * QPlainTextEdit of that height. text(), setText(), clear() and editor() each choose by whether
 * m_line is set. Non-editable fields are read-only and drawn with a grey fill, and hidden
 * single-line fields use password echo with restricted input-method hints.
 */
#include "views/profile/profile_text_field.h"

#include "widgets/palette.h"
#include "widgets/text_lines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
QString fillOf(const QColor& color)
{
    // Alpha is written with two decimals, so an alpha of 128 out of 255 becomes 0.50.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 2);
}

// The look of a field that cannot be edited; the application style draws the others.
QString lockedSheet(const char* type)
{
    return QStringLiteral("%1 { background: %2; color: %3; }")
        .arg(QLatin1StringView(type), fillOf(Palette::kDisabledFieldFill), Palette::css(Palette::kBodyText));
}

const QString kMultiLineSheet =
    QStringLiteral("QPlainTextEdit { border: 1px solid @fieldBorder; border-radius: 8px; padding: 6px 8px; "
                   "background: white;"
                   " color: @ink; font-size: 14px; }"
                   "QPlainTextEdit:focus { border: 2px solid @blue; padding: 5px 7px; }");
} // namespace

ProfileTextField::ProfileTextField(const QString& label, Options options, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(label, this))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @text; font-size: 14px; font-weight: 500;")));

    QWidget* field = nullptr;
    // A lines value of 0 or 1 gives a single-line field. options.hidden is honoured only in that
    // branch.
    if (options.lines > 1) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setTabChangesFocus(true); // Tab leaves the field; Enter makes a new line
        m_multi->setReadOnly(!options.editable);
        // For a read-only multi-line field the locked sheet is appended after the base sheet. Its
        // background and colour therefore override the base rules of the same selector.
        m_multi->setStyleSheet(Palette::sheet(kMultiLineSheet) +
                               (options.editable ? QString() : lockedSheet("QPlainTextEdit")));
        TextLines::setHeightInLines(m_multi, options.lines);
        field = m_multi;
    } else {
        m_line = new QLineEdit(this);
        m_line->setReadOnly(!options.editable);
        if (!options.editable)
            m_line->setStyleSheet(lockedSheet("QLineEdit"));
        if (options.hidden) {
            // Password echo already refuses copy, cut and drag; the hints keep the text out of input
            // methods' prediction and history.
            m_line->setEchoMode(QLineEdit::Password);
            m_line->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                        Qt::ImhNoAutoUppercase);
        }
        field = m_line;
    }
    field->setAccessibleName(label);
    m_label->setBuddy(field);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(field);
}

QString ProfileTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void ProfileTextField::setText(const QString& text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

void ProfileTextField::clear()
{
    if (m_line)
        m_line->setText(QString()); // unlike clear(), leaves no undo step holding the old text
    else
        m_multi->clear();
}

QWidget* ProfileTextField::editor() const
{
    // The cast gives both branches of ?: a common type, since QLineEdit* and QPlainTextEdit* are
    // otherwise unrelated.
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}
