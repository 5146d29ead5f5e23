/*
 * Holds a JSON text with simdjson's padding after it and runs the on-demand parser over those
 * bytes in place. A text the parser refuses is checked again with Qt's reader in normalized().
 */
#include "core/json_document.h"

#include "core/app_error.h"

#include <QJsonDocument>

JsonDocument::JsonDocument(QByteArray bytes)
    : m_bytes(padded(std::move(bytes))), m_parser(std::make_unique<simdjson::ondemand::parser>())
{
}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::hasPadding(const QByteArray& bytes)
{
    // Raw data (fromRawData) has no capacity of its own, so it is never read past its end.
    return !bytes.isNull() && bytes.capacity() - bytes.size() >= kPadding;
}

QByteArray JsonDocument::padded(QByteArray bytes)
{
    // An already padded buffer is returned as it is; otherwise the copy reserves size plus
    // kPadding, so the bytes the parser reads past the end lie inside the allocation.
    if (hasPadding(bytes))
        return bytes;
    QByteArray copy;
    copy.reserve(bytes.size() + kPadding);
    copy.append(bytes);
    return copy;
}

simdjson::ondemand::document& JsonDocument::root()
{
    const auto size = size_t(m_bytes.size());
    const auto capacity = size_t(m_bytes.capacity());
    // The parser is given the buffer's capacity as the room it may read. Each call starts a new
    // iteration from the first byte and replaces m_document.
    requireParsed(m_parser->iterate(m_bytes.constData(), size, capacity).get(m_document));
    return m_document;
}

void JsonDocument::releaseParser()
{
    // The document is cleared before the parser it belongs to is destroyed.
    m_document = simdjson::ondemand::document();
    m_parser.reset();
}

bool JsonDocument::atEnd(simdjson::ondemand::document& root)
{
    return root.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

QString JsonDocument::errorText(const QString& errorString, qsizetype offset)
{
    return QStringLiteral("%1 at offset %2").arg(errorString).arg(offset);
}

QByteArray JsonDocument::normalized(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A null document reported without an error is given the message "Unexpected end of input" at
    // the reader's offset.
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        throw JsonDecodeError(errorText(error.error == QJsonParseError::NoError
                                            ? QStringLiteral("Unexpected end of input")
                                            : error.errorString(),
                                        error.offset));
    }
    // The compact rewrite is padded as well, so it can go straight to the parser.
    return padded(document.toJson(QJsonDocument::Compact));
}
