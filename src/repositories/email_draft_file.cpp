/*
 * Keeps an e-mail editor draft as one compact JSON file. pathFor names the file by hashing the
 * account, the service address and the template id. write encodes the draft, enforces the size
 * cap, creates an owner-only folder and replaces the file through QSaveFile. read decodes with
 * strict type checks and deletes any file that fails them or belongs to another account, while
 * remove counts a missing file as success.
 */
#include "repositories/email_draft_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcEmailDraft, "tavri.templates.draft", QtWarningMsg)

namespace {
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// decode rejects any other version, so changing this makes existing drafts unreadable, and read
// removes them.
constexpr int kVersion = 1;

QByteArray encode(const EmailDraft& draft)
{
    QJsonObject json;
    json.insert(QStringLiteral("version"), kVersion);
    json.insert(QStringLiteral("account"), draft.account);
    // A draft for a new template stores null; an id is stored as a JSON number (a double), which
    // decode turns back into a qint64.
    json.insert(QStringLiteral("template_id"),
                draft.templateId ? QJsonValue(double(*draft.templateId)) : QJsonValue());
    // Stored in UTC with milliseconds, so decode's ISODateWithMs parse gets the same instant back.
    json.insert(QStringLiteral("saved_at"), draft.savedAt.toUTC().toString(Qt::ISODateWithMs));
    json.insert(QStringLiteral("name"), draft.name);
    json.insert(QStringLiteral("subject"), draft.subject);
    json.insert(QStringLiteral("html"), draft.html);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<EmailDraft> decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();
    const auto text = [&json](const char* key) { return json.value(QLatin1String(key)); };
    // A missing "version" reads as 0 and fails the check, as does any text field of the wrong
    // type.
    if (text("version").toInt() != kVersion || !text("account").isString() || !text("name").isString() ||
        !text("subject").isString() || !text("html").isString() || !text("saved_at").isString())
        return std::nullopt;
    const QJsonValue id = text("template_id");
    // A missing key is undefined rather than null, so a file without "template_id" is rejected
    // too.
    if (!id.isNull() && !id.isDouble())
        return std::nullopt;
    EmailDraft draft;
    draft.account = text("account").toString();
    if (id.isDouble())
        draft.templateId = qint64(id.toDouble());
    draft.savedAt = QDateTime::fromString(text("saved_at").toString(), Qt::ISODateWithMs);
    if (!draft.savedAt.isValid())
        return std::nullopt;
    draft.name = text("name").toString();
    draft.subject = text("subject").toString();
    draft.html = text("html").toString();
    return draft;
}
} // namespace

QString EmailDraftFile::pathFor(const QString& account, const QString& serviceAddress,
                                std::optional<qint64> templateId)
{
    // Drafts of new templates share the "new" key, so each account and address has one such draft.
    const QString which = templateId ? QString::number(*templateId) : QStringLiteral("new");
    // The newline separators keep the parts from running together, e.g. account "ab" with address
    // "c" versus account "a" with address "bc".
    const QByteArray key =
        (account + QLatin1Char('\n') + serviceAddress + QLatin1Char('\n') + which).toUtf8();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/drafts/") +
           name + QStringLiteral(".json");
}

bool EmailDraftFile::write(const QString& path, const EmailDraft& draft)
{
    const QByteArray content = encode(draft);
    // Checked before any disk work, so an oversized draft leaves the existing file untouched.
    if (content.size() > kMaxBytes) {
        qCWarning(lcEmailDraft) << "The draft is too large to keep:" << content.size() << "bytes";
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, kOwnerDir);
    // Unbuffered, a short write shows in write()'s count; the file before then stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    file.setPermissions(kOwnerFile);
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcEmailDraft) << "Could not keep the draft:" << file.errorString();
        return false;
    }
    QFile::setPermissions(path, kOwnerFile);
    // A final size check: true only if the committed file holds exactly the encoded bytes.
    return QFileInfo(path).size() == content.size();
}

std::optional<EmailDraft> EmailDraftFile::read(const QString& path, const QString& account)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    std::optional<EmailDraft> draft;
    // The size is checked before opening, and at most kMaxBytes + 1 bytes are read, so a file that
    // grew in the meantime is cut short and fails to decode.
    if (file.size() <= kMaxBytes && file.open(QIODevice::ReadOnly))
        draft = decode(file.read(kMaxBytes + 1));
    file.close();
    // Another account's draft is removed as well as a damaged one, even when it decodes fine.
    if (!draft || draft->account != account) {
        qCWarning(lcEmailDraft) << "A draft that could not be read was removed";
        QFile::remove(path);
        return std::nullopt;
    }
    return draft;
}

bool EmailDraftFile::remove(const QString& path)
{
    // A file that is already absent counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}
