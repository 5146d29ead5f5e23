#pragma once

#include <QString>

#include <optional>

// The editable profile fields as typed. The service receives an empty phone, address or website as null;
// the name is sent as typed (the service decides what it accepts).
struct ProfileDetails
{
    QString name;
    QString phone;
    QString address;
    QString website;

    // text, or none when it is empty.
    static std::optional<QString> orNone(const QString& text)
    {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }

    bool operator==(const ProfileDetails&) const = default;
};
