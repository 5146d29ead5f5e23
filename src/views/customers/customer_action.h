#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct User;

// What can be done with one customer: the card's buttons and the card's context menu.
enum class CustomerAction
{
    Approve,
    Suspend,
    Reactivate,
    SendSms,
    SendEmail,
    AwsConfig
};

class CustomerActions
{
public:
    // The one status action that fits the account: "Approve" (pending), "Suspend" (active), "Reactivate"
    // (suspended).
    static CustomerAction statusAction(const User& user);
    // The icon buttons after it: "Send SMS" only with a phone number, "Send Email", "AWS SES Config".
    static QList<CustomerAction> iconActions(const User& user);
    // The status action followed by the icon actions (the context menu's entries).
    static QList<CustomerAction> available(const User& user);

    // The button's label or the icon button's tooltip, and the menu entry.
    static QString label(CustomerAction action);
    static QString iconName(CustomerAction action);
    static QColor color(CustomerAction action);
};
