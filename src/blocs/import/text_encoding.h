#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The encodings an import file can be read in, the guess for a file, and the conversion to UTF-8.
class TextEncoding
{
public:
    // The file's text as UTF-8 without a byte order mark: a view into the file's bytes when they are
    // UTF-8 already, else the converted bytes; or the text that says why it cannot be read.
    struct Decoded
    {
        QByteArray converted;
        QByteArrayView text;
        QString error;
    };

    // The names offered to the user, the usual ones first (names QStringDecoder knows).
    static QStringList choices();
    // A byte order mark wins; then UTF-8 when every byte sequence is valid UTF-8; then uchardet's guess.
    static QString guess(QByteArrayView bytes);
    // Converts bytes read as encoding. Refuses an empty or blank text, a binary file, a NUL character and
    // (for UTF-8) an invalid byte sequence, each with its own message.
    static Decoded toUtf8(QByteArrayView bytes, const QString& encoding);
    // A binary format recognised by its first bytes or by its share of control bytes, else empty.
    static QString binaryKind(QByteArrayView bytes);
};
