/*
 * Holds the campaigns screen's shared look as small static helpers. The three button styles
 * forward to ButtonStyle. The label helpers set plain text and a font through Palette::sheet.
 * textField gives a field only an object and accessible name. searchField builds on textField and
 * adds a placeholder and a leading search icon. dialogSheet styles the dialogs' white background
 * and checkboxes.
 */
#include "views/campaigns/campaigns_style.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/palette.h"

#include "widgets/icons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void CampaignsStyle::makeDarkButton(QPushButton* button)
{
    ButtonStyle::makeDark(button);
}

void CampaignsStyle::makeTextButton(QPushButton* button)
{
    ButtonStyle::makeText(button);
}

void CampaignsStyle::makeDangerButton(QPushButton* button)
{
    ButtonStyle::makeDanger(button);
}

QLabel* CampaignsStyle::dialogTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dialogTitle"));
    // Plain text keeps titles that contain markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    return label;
}

QLabel* CampaignsStyle::caption(const QString& text, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent);
}

QLabel* CampaignsStyle::sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; font-weight: bold; color: @text;")));
    return label;
}

QWidget* CampaignsStyle::divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget paints a stylesheet background only with this attribute set; without it the
    // line would stay invisible.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(Palette::sheet(QStringLiteral("background: @border;")));
    return line;
}

QLineEdit* CampaignsStyle::textField(const QString& label, const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    // The label is only the accessible name; no text is drawn, since the caption is a separate
    // widget.
    field->setAccessibleName(label);
    return field;
}

QLineEdit* CampaignsStyle::searchField(const QString& hint, const QString& objectName, QWidget* parent)
{
    // The hint serves as both the accessible name and the placeholder.
    QLineEdit* field = textField(hint, objectName, parent);
    field->setPlaceholderText(hint);
    DialogKeys::markSearchField(field);
    // The icon sits in front of the text as a leading action of the field.
    field->addAction(Icons::icon(QStringLiteral("search"), Palette::kMutedText), QLineEdit::LeadingPosition);
    return field;
}

QString CampaignsStyle::dialogSheet()
{
    // The sheet is set on each dialog, so these rules reach only that dialog's checkboxes.
    return Palette::sheet(QStringLiteral("QDialog { background: white; }"
                                         "QCheckBox { font-size: 14px; color: @text; spacing: 10px; }"));
}
