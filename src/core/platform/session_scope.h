#pragma once

#include <QString>

// Which service a stored session belongs to. A token issued by one service must never be sent to
// another, so each service address gets its own keychain entry and its own preferences file. The
// default service keeps the names earlier versions used, so existing installations keep their session.
class SessionScope
{
public:
    // serviceAddress: scheme and host (optionally with port and path) of the service's API.
    explicit SessionScope(const QString& serviceAddress);

    // The scope of the service the application is configured for (TAVRI_SCHEME_PREFIX, TAVRI_SERVICE_HOST).
    static SessionScope current();
    // The address the application is built for.
    static QString defaultServiceAddress();

    QString serviceAddress() const { return m_address; }
    bool isDefault() const { return m_default; }

    // The keyring service the token is stored under: "Tavri SMS", or "Tavri SMS (address)".
    QString keychainService() const;
    // The application name of the preferences file (…/Tavri/<name>.conf): "tavri_sms", or that name
    // followed by a readable form of the address and a short digest of it.
    QString preferencesName() const;

    bool operator==(const SessionScope& other) const { return m_address == other.m_address; }

private:
    static QString normalized(const QString& address);

    QString m_address;
    bool m_default = false;
};
