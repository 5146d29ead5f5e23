/*
 * Keeps an account's client segments as one compact JSON array, stored as text under a single key
 * of a settings file whose path fileFor builds from the writable config location, the scope's
 * preferences name and the account id.
 */
#include "repositories/segment_store.h"

#include "core/platform/session_scope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {
constexpr auto kSegmentsKey = "segments";
}

SegmentStore::SegmentStore(const QString& fileName) : m_file(fileName) {}

QString SegmentStore::fileFor(const SessionScope& scope, qint64 accountId)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavri/") + scope.preferencesName() + QStringLiteral("-segments-") +
           QString::number(accountId) + QStringLiteral(".conf");
}

QList<ClientSegment> SegmentStore::load() const
{
    // A missing or malformed value gives a null document whose array is empty, so load then
    // returns an empty list.
    const QByteArray text = m_file.value(QString::fromLatin1(kSegmentsKey)).toString().toUtf8();
    return ClientSegment::listFromJson(QJsonDocument::fromJson(text).array());
}

bool SegmentStore::save(const QList<ClientSegment>& segments)
{
    const QByteArray text = QJsonDocument(ClientSegment::listToJson(segments)).toJson(QJsonDocument::Compact);
    return m_file.setValue(QString::fromLatin1(kSegmentsKey), QString::fromUtf8(text));
}
