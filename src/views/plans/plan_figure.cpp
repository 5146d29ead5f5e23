/*
 * Stacks a 12 px muted caption over a 16 px semibold value, both plain text with no spacing
 * margins. caption() and value() read the texts back from the labels.
 */
#include "views/plans/plan_figure.h"

#include "widgets/palette.h"

#include <QLabel>
#include <QVBoxLayout>

PlanFigure::PlanFigure(const QString& caption, const QString& value, QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(caption, this)), m_value(new QLabel(value, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")));
    layout->addWidget(m_caption);
    m_value->setTextFormat(Qt::PlainText);
    m_value->setObjectName(QStringLiteral("figureValue"));
    // Only the value can be selected with the mouse for copying; the caption cannot.
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_value->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 16px; font-weight: 600; color: @text;")));
    layout->addWidget(m_value);
}

QString PlanFigure::caption() const
{
    return m_caption->text();
}

QString PlanFigure::value() const
{
    return m_value->text();
}
