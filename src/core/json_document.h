#pragma once

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <memory>

// A JSON text read where it lies, with simdjson's on-demand parser: the bytes are kept in a buffer that
// has the parser's padding after them (HttpTransfer receives bodies that way, so nothing is copied), and
// the parser's state lives as long as the document. Values are read forward only.
//
// A text the parser refuses, or that it reads otherwise than Qt's JSON reader did (lone surrogates and
// unescaped control characters in strings, which that reader accepts), is handed to normalized(): the
// refusal gets the same JsonDecodeError text as before, an accepted text comes back rewritten in the form
// the parser takes.
class JsonDocument
{
public:
    static constexpr qsizetype kPadding = simdjson::SIMDJSON_PADDING;
    // Deeper texts are refused, with the same text as before ("too deeply nested document").
    static constexpr size_t kMaxDepth = 1024;

    // Takes the bytes; they are copied only when their buffer lacks the padding.
    explicit JsonDocument(QByteArray bytes);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // The bytes with at least kPadding bytes of capacity after them (the same buffer when it has them).
    static QByteArray padded(QByteArray bytes);
    static bool hasPadding(const QByteArray& bytes);

    // Starts reading from the first byte; throws JsonSyntaxFault when the parser refuses the text.
    simdjson::ondemand::document& root();
    const QByteArray& bytes() const { return m_bytes; }
    // Frees the parser's index of the text (as big as the text or more) once the reading is done; the
    // bytes stay.
    void releaseParser();
    // Whether the reading has passed the last value (nothing but white space follows).
    static bool atEnd(simdjson::ondemand::document& root);

    // For a text the parser refused (or read otherwise than Qt's reader): throws JsonDecodeError with the
    // text Qt's reader gives when it refuses it too, else returns it rewritten compactly, which the parser
    // reads the same as Qt's reader read the original.
    static QByteArray normalized(const QByteArray& text);
    // The message of JsonDecodeError for a parse error ("illegal number at offset 6").
    static QString errorText(const QString& errorString, qsizetype offset);

private:
    QByteArray m_bytes;
    std::unique_ptr<simdjson::ondemand::parser> m_parser;
    simdjson::ondemand::document m_document;
};

// The parser refused the text (or a part read on demand): the caller falls back to normalized().
struct JsonSyntaxFault
{
    simdjson::error_code code;
};

// Throws JsonSyntaxFault unless `error` is SUCCESS.
inline void requireParsed(simdjson::error_code error)
{
    if (error != simdjson::SUCCESS) [[unlikely]]
        throw JsonSyntaxFault{error};
}
