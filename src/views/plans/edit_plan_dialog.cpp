/*
 * Builds a fixed-width modal form of six PlanNumberFields, prefilled with the texts
 * PlanEditText::of gives for the plan. The rows are price, then SMS and email limits, then
 * campaign and device limits, then the short-URL limit, above Cancel and Save. Save gathers the
 * six texts and passes them to PlanEditParser::parse. On success it emits saved with the parsed
 * PlanEdit and accepts. Otherwise it stays open and outlines each field that fails its own parse,
 * through the "invalid" dynamic property.
 */
#include "views/plans/edit_plan_dialog.h"

#include "blocs/plans/plan_edit_parser.h"
#include "views/plans/plan_number_field.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

EditPlanDialog::EditPlanDialog(const Plan& plan, QWidget* parent) : QDialog(parent)
{
    // For a plan titled "Basic", this gives "Edit Basic Plan", used for both the window title and
    // the title bar.
    const QString title = QStringLiteral("Edit ") + plan.title() + QStringLiteral(" Plan");
    setObjectName(QStringLiteral("editPlanDialog"));
    setWindowTitle(title);
    setModal(true);
    setStyleSheet(QStringLiteral("#editPlanDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    auto* titleBar = new DialogTitleBar(title, QString(), this);
    // Closing from the title bar rejects, exactly like Cancel.
    connect(titleBar, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(titleBar);

    const PlanEditText text = PlanEditText::of(plan);
    m_price =
        new PlanNumberField(QStringLiteral("Price (per month)"), text.price, this, QStringLiteral("$ "));
    m_price->edit()->setObjectName(QStringLiteral("priceField"));
    layout->addWidget(m_price);

    m_smsLimit = new PlanNumberField(QStringLiteral("SMS Limit (-1 = Unlimited)"), text.smsLimit, this);
    m_smsLimit->edit()->setObjectName(QStringLiteral("smsLimitField"));
    m_emailLimit = new PlanNumberField(QStringLiteral("Email Limit (-1 = Unlimited)"), text.emailLimit, this);
    m_emailLimit->edit()->setObjectName(QStringLiteral("emailLimitField"));
    auto* messages = new QHBoxLayout;
    messages->setSpacing(16);
    messages->addWidget(m_smsLimit);
    messages->addWidget(m_emailLimit);
    layout->addLayout(messages);

    m_campaignLimit = new PlanNumberField(QStringLiteral("Campaign Limit"), text.campaignLimit, this);
    m_campaignLimit->edit()->setObjectName(QStringLiteral("campaignLimitField"));
    m_deviceLimit = new PlanNumberField(QStringLiteral("Device Limit"), text.deviceLimit, this);
    m_deviceLimit->edit()->setObjectName(QStringLiteral("deviceLimitField"));
    auto* counts = new QHBoxLayout;
    counts->setSpacing(16);
    counts->addWidget(m_campaignLimit);
    counts->addWidget(m_deviceLimit);
    layout->addLayout(counts);

    m_shortUrlLimit = new PlanNumberField(QStringLiteral("Short URL Limit"), text.shortUrlLimit, this);
    m_shortUrlLimit->edit()->setObjectName(QStringLiteral("shortUrlLimitField"));
    layout->addWidget(m_shortUrlLimit);

    layout->addSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    ButtonStyle::makeDark(m_save);
    connect(m_save, &QPushButton::clicked, this, &EditPlanDialog::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    // Called after m_save exists, since the save button is passed in.
    DialogKeys::install(this, m_save);
    setFixedWidth(kWidth);
    // Focus starts in the price field, so editing can begin at once.
    m_price->edit()->setFocus();
}

void EditPlanDialog::save()
{
    // The aggregate order is price, SMS, email, campaign, device, short URL, matching the fields
    // it is read from.
    const PlanEditText text{m_price->text(),         m_smsLimit->text(),    m_emailLimit->text(),
                            m_campaignLimit->text(), m_deviceLimit->text(), m_shortUrlLimit->text()};
    const std::optional<PlanEdit> values = PlanEditParser::parse(text);
    if (!values) {
        // Stays open with what was typed; the fields that are not numbers of their kind are outlined.
        markInvalid(m_price, PlanEditParser::parseDecimal(text.price).has_value());
        for (PlanNumberField* field :
             {m_smsLimit, m_emailLimit, m_campaignLimit, m_deviceLimit, m_shortUrlLimit})
            markInvalid(field, PlanEditParser::parseInteger(field->text()).has_value());
        return;
    }
    // Emitted before accept(), while the dialog and its connections are still in place.
    emit saved(*values);
    accept();
}

void EditPlanDialog::markInvalid(PlanNumberField* field, bool valid)
{
    QLineEdit* edit = field->edit();
    // Returns when the flag already matches, so the field is re-polished only when its outline
    // actually changes.
    if (edit->property("invalid").toBool() == !valid)
        return;
    edit->setProperty("invalid", !valid);
    // Style sheet rules on dynamic properties are applied when a widget is polished, so unpolish
    // and polish make a rule such as [invalid="true"] take effect.
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
}
