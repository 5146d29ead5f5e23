/*
 * Builds a sending job's recipients from one text and a list of addressees: each gets its number,
 * a device, and either the text unchanged or the text with its placeholders filled. Placeholder
 * names are extracted once for the whole list. Each name is resolved from the client record first,
 * then the common values, then the fallback, and using the fallback flags the recipient.
 * totalParts then prices the resulting texts and costs each distinct text only once.
 */
#include "blocs/send_jobs/send_job_builder.h"

#include "core/placeholder_fill.h"
#include "core/sms_encoding.h"

std::optional<QString> SendJobBuilder::clientValue(const Client& client, const QString& name)
{
    // A value made only of whitespace counts as absent, so the common value or the fallback takes
    // over.
    auto present = [](const std::optional<QString>& value) -> std::optional<QString> {
        if (!value || value->trimmed().isEmpty())
            return std::nullopt;
        return value;
    };
    // "client_name" and "name" are aliases for the same field, as are "mobile" and "phone"; any
    // other name gives nothing.
    if (name == QLatin1String("client_name") || name == QLatin1String("name"))
        return present(client.name);
    if (name == QLatin1String("city"))
        return present(client.city);
    if (name == QLatin1String("email"))
        return present(client.email);
    if (name == QLatin1String("mobile") || name == QLatin1String("phone"))
        return present(client.mobile);
    if (name == QLatin1String("dob"))
        return present(client.dob);
    return std::nullopt;
}

QList<SendJobRecipient> SendJobBuilder::build(const QString& text, const QList<Addressee>& addressees,
                                              const Settings& settings)
{
    QList<SendJobRecipient> recipients;
    recipients.reserve(addressees.size());
    // Without personalisation the list stays empty, so every recipient takes the first branch
    // below and gets the text as it is.
    const QStringList names = settings.personalise ? PlaceholderFill::extract(text) : QStringList();
    // Reused for every recipient; each slot is overwritten on each pass, so no value carries over
    // from one recipient to the next.
    QStringList values(names.size());
    // value(0) gives 0 when no device was given.
    const qint64 firstDevice = settings.devices.value(0);
    const qsizetype deviceCount = settings.spread ? settings.devices.size() : 1;
    for (qsizetype i = 0; i < addressees.size(); ++i) {
        const Addressee& addressee = addressees.at(i);
        SendJobRecipient recipient;
        recipient.number = addressee.number;
        // With devices {7, 9, 11} and spread on, recipients 0 to 4 get 7, 9, 11, 7, 9; with spread
        // off, or only one device, all get the first.
        recipient.deviceId = deviceCount > 1 ? settings.devices.at(i % deviceCount) : firstDevice;
        if (names.isEmpty()) {
            recipient.text = text;
        } else {
            for (qsizetype n = 0; n < names.size(); ++n) {
                std::optional<QString> value;
                if (addressee.client)
                    value = clientValue(*addressee.client, names.at(n));
                if (!value) {
                    const auto common = settings.commonValues.constFind(names.at(n));
                    if (common != settings.commonValues.constEnd() && !common->trimmed().isEmpty())
                        value = *common;
                }
                if (!value) {
                    recipient.missingValue = true;
                    value = settings.fallback;
                }
                values[n] = *value;
            }
            recipient.text = PlaceholderFill::fill(text, names, values);
        }
        recipients.append(std::move(recipient));
    }
    return recipients;
}

qint64 SendJobBuilder::totalParts(const QList<SendJobRecipient>& recipients)
{
    // Identical texts are costed only once, which matters when personalisation is off and every
    // recipient shares one text.
    QHash<QString, qint64> partsOfText;
    qint64 total = 0;
    for (const SendJobRecipient& recipient : recipients) {
        auto it = partsOfText.find(recipient.text);
        if (it == partsOfText.end())
            it = partsOfText.insert(recipient.text, SmsEncoding::costOf(recipient.text).parts);
        total += *it;
    }
    return total;
}
