/*
 * Builds a segmented control from two checkable tool buttons in an exclusive QButtonGroup, so
 * exactly one is checked, Code at the start. Only the Preview button's toggled signal is forwarded
 * as previewChanged, since in an exclusive pair its state alone tells which mode is shown.
 * setPreview checks the chosen button and the group unchecks the other.
 */
#include "views/templates/code_preview_switch.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

CodePreviewSwitch::CodePreviewSwitch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("codePreviewSwitch"));
    // Showing the code or the preview changes nothing of the template.
    setProperty("discardChangesIgnored", true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_code =
        addSegment(QStringLiteral("Code"), QStringLiteral("tplemail_code"), QStringLiteral("codeSegment"));
    m_preview =
        addSegment(QStringLiteral("Preview"), QStringLiteral("eye"), QStringLiteral("previewSegment"));
    // The segment property picks the style rule: first gets the left rounded corners, last the
    // right ones and no left border, so the two share a single dividing line.
    m_code->setProperty("segment", QStringLiteral("first"));
    m_preview->setProperty("segment", QStringLiteral("last"));
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QToolButton { background: white; color: @darkBlue; border: 1px solid @fieldBorder; padding: 6px "
        "14px;"
        " font-size: 13px; }"
        "QToolButton[segment=\"first\"] { border-top-left-radius: 16px; border-bottom-left-radius: 16px; }"
        "QToolButton[segment=\"last\"] { border-left: none; border-top-right-radius: 16px;"
        " border-bottom-right-radius: 16px; }"
        "QToolButton:checked { background: @lightBlue; font-weight: 600; }"
        "QToolButton:hover { background: @paleBlue; }"
        "QToolButton:focus { border: 2px solid @focusRing; }")));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_code);
    group->addButton(m_preview);
    // Checked before previewChanged is connected, so setting the starting state emits nothing.
    m_code->setChecked(true);
    connect(m_preview, &QToolButton::toggled, this, &CodePreviewSwitch::previewChanged);
}

QToolButton* CodePreviewSwitch::addSegment(const QString& text, const QString& icon, const QString& name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setAccessibleName(text);
    button->setIcon(Icons::icon(icon, Palette::kDarkBlue));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    // StrongFocus lets Tab reach each segment, drawn with the focus ring rule.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

bool CodePreviewSwitch::isPreview() const
{
    return m_preview->isChecked();
}

// Checking a button that is already checked changes nothing and emits no signal.
void CodePreviewSwitch::setPreview(bool preview)
{
    (preview ? m_preview : m_code)->setChecked(true);
}
