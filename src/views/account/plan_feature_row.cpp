/*
 * Builds one feature row: a check icon, the feature's label taking the spare width, and its value
 * at the right. The muted flag swaps the green check and blue value for hint grey, while the label
 * keeps the body text colour either way.
 */
#include "views/account/plan_feature_row.h"

#include "blocs/plans/plan_catalog.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>

PlanFeatureRow::PlanFeatureRow(const PlanFeature& feature, bool muted, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* check = new QLabel(this);
    check->setPixmap(
        Icons::pixmap(QStringLiteral("check_circle"), muted ? Palette::kHintGrey : Palette::kGreen, 18));
    layout->addWidget(check);
    auto* label = new QLabel(feature.label, this);
    label->setObjectName(QStringLiteral("featureLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @bodyText;")));
    // The label's stretch of 1 pushes the value against the right edge.
    layout->addWidget(label, 1);
    auto* value = new QLabel(feature.value, this);
    value->setObjectName(QStringLiteral("featureValue"));
    value->setTextFormat(Qt::PlainText);
    value->setStyleSheet(
        Palette::sheet(muted ? QStringLiteral("font-size: 13px; font-weight: 600; color: @hintGrey;")
                             : QStringLiteral("font-size: 13px; font-weight: 600; color: @blue;")));
    layout->addWidget(value);
}
