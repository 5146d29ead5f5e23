#pragma once

#include "models/client.h"
#include "models/send_job_recipient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Turns one text and a list of numbers into a sending job's recipients. Personalised, the template
// selector's placeholders ("{{client_name}}", "{{city}}", ...) are filled from each recipient's client
// record and `commonValues` (e.g. "business_name"); a placeholder without a value gets `fallback` (empty
// or a word the user chose) and the recipient is flagged. Not personalised, every recipient gets the text
// as it is. With several devices and `spread`, recipients take the devices in turn; otherwise all go
// through the first.
class SendJobBuilder
{
public:
    struct Addressee
    {
        QString number;
        std::optional<Client> client;
    };

    struct Settings
    {
        bool personalise = false;
        QString fallback;
        QHash<QString, QString> commonValues;
        QList<qint64> devices;
        bool spread = false;
    };

    static QList<SendJobRecipient> build(const QString& text, const QList<Addressee>& addressees,
                                         const Settings& settings);
    // The value of one placeholder for a client; nothing when the record has none (or it is empty).
    static std::optional<QString> clientValue(const Client& client, const QString& name);
    // The parts all recipients' texts take together, as the phones split them.
    static qint64 totalParts(const QList<SendJobRecipient>& recipients);
};
