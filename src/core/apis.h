#pragma once

#include <QString>
#include <QUrl>

// The endpoint table: base settings (read once) and path builders. Paths carry no leading "/".
class Apis
{
public:
    static QString schemePrefix();   // "https://" unless TAVRI_SCHEME_PREFIX says otherwise
    static QString baseUrl();        // service host + "/api"
    static QString webAddress();     // scheme + host of the service's web pages, no trailing slash
    static QString storageBaseUrl(); // webAddress() + "/storage"
    // The address of an image kept in the service's storage, from its stored name.
    static QUrl storageAddress(const QString& imageName);
    static QString supportEmail();

    // Points the table at another service (tests and local runs); later reads see the new values.
    static void configure(const QString& serviceHost, const QString& schemePrefix, const QString& webAddress);

    static QString campaign(qint64 id) { return QStringLiteral("campaigns/") + QString::number(id); }
    static QString client(qint64 id) { return QStringLiteral("clients/") + QString::number(id); }
    static QString clientSendEmail(qint64 id) { return client(id) + QStringLiteral("/send-email"); }
    static QString gatewayDevice(qint64 id)
    {
        return QStringLiteral("v1/gateway/devices/") + QString::number(id);
    }
    static QString gatewayDeviceStatus(qint64 id) { return gatewayDevice(id) + QStringLiteral("/status"); }
    static QString gatewayDeviceMessages(qint64 id)
    {
        return gatewayDevice(id) + QStringLiteral("/messages");
    }
    static QString gatewaySendSms(qint64 id) { return gatewayDevice(id) + QStringLiteral("/send-sms"); }
    static QString markEmailAsRead(qint64 id) { return receivedEmail(id) + QStringLiteral("/read"); }
    static QString receivedEmail(qint64 id)
    {
        return QStringLiteral("received-emails/") + QString::number(id);
    }
    static QString sentEmail(qint64 id) { return QStringLiteral("sent-emails/") + QString::number(id); }
    static QString shortUrl(qint64 id) { return QStringLiteral("short-urls/") + QString::number(id); }
    static QString templatePath(qint64 id) { return QStringLiteral("templates/") + QString::number(id); }
    static QString plan(qint64 id) { return QStringLiteral("plans/") + QString::number(id); }
};
