/*
 * Shows one DurationOptionRow per UpgradePricing duration, each priced for the plan, in an
 * exclusive QButtonGroup whose ids are the row indexes. m_selected follows the checked id through
 * idToggled, so select, arrow steps, clicks and accessibility toggles all update it the same way.
 * Continue reads the selected row's duration label and final price, accepts the dialog, then emits
 * paymentRequested.
 */
#include "views/account/upgrade_dialog.h"

#include "blocs/plans/plan_catalog.h"
#include "blocs/plans/upgrade_pricing.h"
#include "views/account/duration_option_row.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/palette.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpgradeDialog::UpgradeDialog(const QString& planKey, QWidget* parent)
    : QDialog(parent), m_planKey(planKey), m_group(new QButtonGroup(this))
{
    const QString title = QStringLiteral("Upgrade to ") + PlanCatalog::getPlanInfo(planKey).name;
    setObjectName(QStringLiteral("upgradeDialog"));
    setWindowTitle(title);
    setModal(true);
    setStyleSheet(QStringLiteral("#upgradeDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);
    auto* titleBar = new DialogTitleBar(title, QString(), this);
    connect(titleBar, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(titleBar);

    auto* content = new QWidget(this);
    content->setFixedWidth(kContentWidth);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    auto* prompt = new QLabel(QStringLiteral("Select your subscription duration:"), content);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @bodyText;")));
    rows->addWidget(prompt);
    const QList<UpgradeDuration> durations = UpgradePricing::durations();
    for (int i = 0; i < durations.size(); ++i) {
        auto* row =
            new DurationOptionRow(durations[i], UpgradePricing::price(planKey, durations[i]), content);
        row->setObjectName(QStringLiteral("durationRow") + QString::number(i));
        // The group id equals the row's index in m_rows, which lets m_selected index m_rows
        // directly.
        m_group->addButton(row, i);
        connect(row, &DurationOptionRow::stepRequested, this, [this](int step) {
            // Steps start from the current selection and never wrap; with three rows and row 2
            // selected, a step of +1 gives 3 and is ignored.
            const int next = m_selected + step;
            if (next < 0 || next >= m_rows.size())
                return;
            select(next);
            m_rows[next]->setFocus(Qt::OtherFocusReason);
        });
        rows->addWidget(row);
        m_rows.append(row);
    }
    m_group->setExclusive(true);
    // Whatever checks a row chooses it: a click, the keys, or assistive technology's "Toggle" (which
    // checks the button without clicking it).
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Unchecking the previous row also fires idToggled with checked false; ignoring it keeps
        // m_selected on the newly checked row.
        if (checked)
            m_selected = id;
    });
    layout->addWidget(content);

    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_continue = new QPushButton(QStringLiteral("Continue to Payment"), this);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    ButtonStyle::makeDark(m_continue);
    connect(m_continue, &QPushButton::clicked, this, &UpgradeDialog::continueToPayment);
    buttons->addWidget(m_continue);
    layout->addLayout(buttons);

    DialogKeys::install(this, m_continue);
    // This runs after the idToggled connection, so it checks the first duration and sets
    // m_selected to 0. m_rows.first() needs UpgradePricing::durations() to return at least one
    // duration.
    select(0);
    m_rows.first()->setFocus();
}

void UpgradeDialog::select(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index]->setChecked(true); // m_selected follows through the group
}

void UpgradeDialog::continueToPayment()
{
    const DurationOptionRow* row = m_rows[m_selected];
    const QString duration = row->duration().label;
    const double finalPrice = row->price().final;
    // The label and price are copied before accept() closes the dialog, so listeners receive the
    // values chosen at the click.
    accept();
    emit paymentRequested(duration, finalPrice);
}
