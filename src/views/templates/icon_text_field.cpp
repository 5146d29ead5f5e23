/*
 * Combines a caption, a line edit with an icon label drawn over its left edge, and a hidden
 * "Required" label. validate() sets m_checked; from then on every text change reruns the empty
 * check, so the error line follows the typing. Before the first validate() call, typing never
 * shows it. The field's accessible description mirrors the error line.
 */
#include "views/templates/icon_text_field.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IconTextField::IconTextField(const QString& label, const QString& icon, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_icon(new QLabel(m_field)),
      m_error(new QLabel(QStringLiteral("Required"), this))
{
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    // With the buddy set, a mnemonic in the caption moves focus to the field.
    caption->setBuddy(m_field);
    caption->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 13px; font-weight: 600; color: @bodyText;")));
    m_field->setAccessibleName(label);
    // The icon is decoration inside the field (an action would add an unnamed button for screen readers).
    m_icon->setPixmap(Icons::pixmap(icon, Palette::kIconGrey, kIconSize, devicePixelRatioF()));
    m_icon->setFixedSize(kIconSize, kIconSize);
    // Clicks on the icon pass through to the line edit underneath.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shifts the text right by the icon size plus 8, so typing starts after the icon instead of
    // under it.
    m_field->setTextMargins(kIconSize + 8, 0, 0, 0);
    m_field->setStyleSheet(Palette::sheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid @fieldBorder; border-radius: 6px;"
                       " padding: 8px 8px; font-size: 14px; color: @text; }"
                       "QLineEdit:focus { border: 2px solid @blue; padding: 7px 7px; }")));
    m_error->setObjectName(QStringLiteral("requiredText"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @error;")));
    m_error->hide();
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        if (m_checked)
            showError(m_field->text().isEmpty());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(m_field);
    layout->addWidget(m_error);
}

QString IconTextField::text() const
{
    return m_field->text();
}

void IconTextField::setText(const QString& text)
{
    m_field->setText(text);
}

void IconTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Recentres the icon on each resize. Example: a field 36 tall puts it at y = (36 - 18) / 2 =
    // 9, with x fixed at 10.
    m_icon->move(10, (m_field->height() - kIconSize) / 2);
}

bool IconTextField::validate()
{
    m_checked = true;
    const bool valid = !m_field->text().isEmpty();
    showError(!valid);
    return valid;
}

bool IconTextField::isErrorShown() const
{
    // isHidden reflects the explicit show or hide from showError, not whether the whole widget is
    // currently on screen.
    return !m_error->isHidden();
}

void IconTextField::showError(bool shown)
{
    m_error->setVisible(shown);
    m_field->setAccessibleDescription(shown ? QStringLiteral("Required") : QString());
}
