/*
 * Maps a customer record to the actions its card offers, and maps each action to its label, icon
 * name and color. statusAction picks the single status action from CustomerFilters::statusOf, and
 * iconActions lists the contact and configuration actions. available joins them in that order, and
 * the card layout calls the same two functions, so the menu and the buttons agree. The lookups are
 * plain switches used for painting and tooltips.
 */
#include "views/customers/customer_action.h"

#include "blocs/customers/customer_filter.h"
#include "models/user.h"
#include "widgets/palette.h"

CustomerAction CustomerActions::statusAction(const User& user)
{
    // Each status has exactly one action; the Approve after the switch is reached only for a value
    // outside the three enumerators.
    switch (CustomerFilters::statusOf(user)) {
    case CustomerStatus::Pending:
        return CustomerAction::Approve;
    case CustomerStatus::Active:
        return CustomerAction::Suspend;
    case CustomerStatus::Suspended:
        return CustomerAction::Reactivate;
    }
    return CustomerAction::Approve;
}

QList<CustomerAction> CustomerActions::iconActions(const User& user)
{
    QList<CustomerAction> actions;
    // A phone that is present but empty counts as no phone, so the SMS action is left out; e-mail
    // and AWS are added for every record.
    if (user.phone && !user.phone->isEmpty())
        actions.append(CustomerAction::SendSms);
    actions.append(CustomerAction::SendEmail);
    actions.append(CustomerAction::AwsConfig);
    return actions;
}

QList<CustomerAction> CustomerActions::available(const User& user)
{
    // For example, an active customer with a phone gets Suspend, SendSms, SendEmail, AwsConfig.
    return QList<CustomerAction>{statusAction(user)} + iconActions(user);
}

QString CustomerActions::label(CustomerAction action)
{
    switch (action) {
    case CustomerAction::Approve:
        return QStringLiteral("Approve");
    case CustomerAction::Suspend:
        return QStringLiteral("Suspend");
    case CustomerAction::Reactivate:
        return QStringLiteral("Reactivate");
    case CustomerAction::SendSms:
        return QStringLiteral("Send SMS");
    case CustomerAction::SendEmail:
        return QStringLiteral("Send Email");
    case CustomerAction::AwsConfig:
        return QStringLiteral("AWS SES Config");
    }
    return {};
}

QString CustomerActions::iconName(CustomerAction action)
{
    switch (action) {
    // Approve and Reactivate share the check icon and, below, the green color, so only their
    // labels tell them apart.
    case CustomerAction::Approve:
    case CustomerAction::Reactivate:
        return QStringLiteral("check");
    case CustomerAction::Suspend:
        return QStringLiteral("block");
    case CustomerAction::SendSms:
        return QStringLiteral("message");
    case CustomerAction::SendEmail:
        return QStringLiteral("email");
    case CustomerAction::AwsConfig:
        return QStringLiteral("settings");
    }
    return QStringLiteral("settings");
}

QColor CustomerActions::color(CustomerAction action)
{
    switch (action) {
    case CustomerAction::Approve:
    case CustomerAction::Reactivate:
        return Palette::kGreen;
    case CustomerAction::Suspend:
        return Palette::kRed;
    case CustomerAction::SendSms:
        return Palette::kBlue;
    case CustomerAction::SendEmail:
        return Palette::kOrange;
    case CustomerAction::AwsConfig:
        return Palette::kIconGrey;
    }
    return Palette::kIconGrey;
}
