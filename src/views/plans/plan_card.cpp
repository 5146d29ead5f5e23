/*
 * Builds a white bordered card. A header row holds the plan's title and a blue Edit button, and
 * below it a three-column grid holds six PlanFigures. The card keeps its own copy of the plan, and
 * an Edit click emits editRequested with that copy.
 */
#include "views/plans/plan_card.h"

#include "views/plans/plan_figure.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlanCard::PlanCard(const Plan& plan, QWidget* parent)
    : QFrame(parent), m_plan(plan), m_edit(new QPushButton(QStringLiteral("Edit"), this))
{
    setObjectName(QStringLiteral("planCard"));
    setStyleSheet(Palette::sheet(
        QStringLiteral("#planCard { background: white; border: 1px solid @border; border-radius: 12px; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(plan.title(), this);
    title->setObjectName(QStringLiteral("planTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    header->addWidget(title, 1);
    m_edit->setObjectName(QStringLiteral("editPlanButton"));
    m_edit->setIcon(Icons::buttonIcon(QStringLiteral("edit"), Qt::white));
    m_edit->setIconSize(Icons::buttonIconSize());
    // The plan's title in the accessible name tells the Edit buttons of different cards apart.
    m_edit->setAccessibleName(QStringLiteral("Edit ") + plan.title());
    m_edit->setStyleSheet(Palette::sheet(
        QStringLiteral("QPushButton { background: @blue; color: white; border: none; border-radius: 6px;"
                       " padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: @blueHover; }"
                       "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 6px 14px; }"
                       "QPushButton:disabled { background: @disabled; }")));
    // The lambda reads the stored copy, not the constructor's reference argument, which need not
    // outlive the constructor.
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editRequested(m_plan); });
    header->addWidget(m_edit);
    layout->addLayout(header);

    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(24);
    figures->setVerticalSpacing(16);
    // The price becomes "$" + priceText + "/month", and SMS and email go through dailyLimitText.
    // The last three are plain QString::number values.
    const QList<QPair<QString, QString>> items{
        {QStringLiteral("Price"),
         QStringLiteral("$") + Plan::priceText(plan.price) + QStringLiteral("/month")},
        {QStringLiteral("SMS Limit"), Plan::dailyLimitText(plan.smsLimit)},
        {QStringLiteral("Email Limit"), Plan::dailyLimitText(plan.emailLimit)},
        {QStringLiteral("Campaigns"), QString::number(plan.campaignLimit)},
        {QStringLiteral("Devices"), QString::number(plan.deviceLimit)},
        {QStringLiteral("Short URLs"), QString::number(plan.shortUrlLimit)},
    };
    for (int i = 0; i < items.size(); ++i) {
        auto* figure = new PlanFigure(items[i].first, items[i].second, this);
        figure->setObjectName(QStringLiteral("planFigure") + QString::number(i));
        // i / 3 gives the row and i % 3 the column. For example, "Devices" at index 4 lands in row
        // 1, column 1, giving two rows of three.
        figures->addWidget(figure, i / 3, i % 3);
    }
    // Equal stretch gives each column a third of the width, whatever the length of its values.
    for (int column = 0; column < 3; ++column)
        figures->setColumnStretch(column, 1);
    layout->addLayout(figures);
}
