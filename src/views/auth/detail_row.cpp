/*
 * Lays out one label-value pair in a row: a fixed-width grey label ending in a colon, then the
 * value in a word-wrapping, mouse-selectable label that takes the remaining width. value() returns
 * the value label's current text.
 */
#include "views/auth/detail_row.h"

#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>

DetailRow::DetailRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_value(new QLabel(value, this))
{
    // The colon is appended here, so callers pass the label without one: "Email" shows as
    // "Email:".
    auto* name = new QLabel(label + QLatin1Char(':'), this);
    name->setTextFormat(Qt::PlainText);
    name->setFixedWidth(kLabelWidth);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 14px;")));

    // The business's own words.
    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_value->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @text; font-size: 14px; font-weight: 600;")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    layout->addWidget(name);
    layout->addWidget(m_value, 1);
}

QString DetailRow::value() const
{
    return m_value->text();
}
