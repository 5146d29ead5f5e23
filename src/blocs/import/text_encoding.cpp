/*
 * Decides how an import file's bytes are read and turns them into UTF-8 text. guess picks an
 * encoding name from a byte order mark, UTF-8 validity or uchardet's answer, and nameOf maps that
 * answer onto the spelling used by choices. toUtf8 first refuses bytes that match a known binary
 * signature. It then either checks UTF-8 bytes in place or decodes other encodings with
 * QStringDecoder, refusing blank, control-heavy or NUL-bearing text with a message that names the
 * line where one applies.
 */
#include "blocs/import/text_encoding.h"

#include <QStringDecoder>
#include <QUtf8StringView>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstring>

namespace {

// uchardet sees at most the first 1 MiB of a file, and looksBinary counts control characters in at
// most the first 4096 units.
constexpr qsizetype kDetectorSample = 1024 * 1024;
constexpr qsizetype kControlSample = 4096;

bool startsWith(QByteArrayView bytes, const char* prefix, qsizetype length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, size_t(length)) == 0;
}

// The line (1 for the first) of the character at offset.
int lineAt(QStringView text, qsizetype offset)
{
    return int(text.first(offset).count(u'\n')) + 1;
}

// Counts the line feeds before offset: an offset in the third line has two before it and gives 3.
int lineAt(QByteArrayView text, qsizetype offset)
{
    return int(std::count(text.begin(), text.begin() + offset, '\n')) + 1;
}

// The byte goes through unsigned char so that bytes from 0x80 up become 0x80 to 0xFF. As negative
// values, looksBinary would count them as controls.
char16_t code(char c)
{
    return static_cast<unsigned char>(c);
}

char16_t code(QChar c)
{
    return c.unicode();
}

// Empty text counts as blank, since all_of holds when there are no elements, so an empty file gets
// the same message as one holding only spaces and line breaks.
template <typename Text> bool isBlank(Text text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) {
        const char16_t u = code(c);
        return u == ' ' || u == '\t' || u == '\r' || u == '\n';
    });
}

// More than one control character in ten (other than tab, line feed, form feed and carriage return).
template <typename Text> bool looksBinary(Text text)
{
    const qsizetype length = std::min<qsizetype>(text.size(), kControlSample);
    qsizetype controls = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = code(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            ++controls;
    }
    // Example: a 4096-unit sample counts as binary from 410 controls, since 4100 exceeds 4096
    // while 409 gives 4090. An empty sample is never binary.
    return controls * 10 > length;
}

QString nameOf(const QString& detected)
{
    for (const QString& choice : TextEncoding::choices())
        if (choice.compare(detected, Qt::CaseInsensitive) == 0)
            return choice;
    // Windows-1252 is ISO-8859-1 with printable characters where the latter has controls.
    if (detected.isEmpty() || detected.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0 ||
        detected.compare(QLatin1String("ASCII"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Windows-1252");
    if (QStringDecoder(detected.toLatin1().constData()).isValid())
        return detected;
    return QStringLiteral("Windows-1252");
}

} // namespace

QStringList TextEncoding::choices()
{
    static const QStringList names{
        QStringLiteral("UTF-8"),        QStringLiteral("UTF-16LE"),     QStringLiteral("UTF-16BE"),
        QStringLiteral("Windows-1252"), QStringLiteral("ISO-8859-15"),  QStringLiteral("Windows-1251"),
        QStringLiteral("KOI8-R"),       QStringLiteral("IBM866"),       QStringLiteral("ISO-8859-5"),
        QStringLiteral("Windows-1253"), QStringLiteral("ISO-8859-7"),   QStringLiteral("Windows-1250"),
        QStringLiteral("ISO-8859-2"),   QStringLiteral("Windows-1254"), QStringLiteral("Windows-1257"),
        QStringLiteral("Shift_JIS"),    QStringLiteral("GB18030"),      QStringLiteral("Big5"),
        QStringLiteral("EUC-KR"),
    };
    return names;
}

QString TextEncoding::guess(QByteArrayView bytes)
{
    // The checks run in order: the UTF-8 mark, the two UTF-16 byte orders, then plain UTF-8
    // validity. Empty input is therefore reported as UTF-8 without running the detector.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return QStringLiteral("UTF-8");
    if (startsWith(bytes, "\xFF\xFE", 2))
        return QStringLiteral("UTF-16LE");
    if (startsWith(bytes, "\xFE\xFF", 2))
        return QStringLiteral("UTF-16BE");
    if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8())
        return QStringLiteral("UTF-8");
    uchardet_t detector = uchardet_new();
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), kDetectorSample));
    uchardet_handle_data(detector, sample.data(), size_t(sample.size()));
    uchardet_data_end(detector);
    // The charset string belongs to the detector, so it is copied into a QString before
    // uchardet_delete.
    const QString detected = QString::fromLatin1(uchardet_get_charset(detector));
    uchardet_delete(detector);
    return nameOf(detected);
}

QString TextEncoding::binaryKind(QByteArrayView bytes)
{
    struct Signature
    {
        const char* bytes;
        qsizetype length;
        const char* kind;
    };
    // Each signature carries its length, and the first matching entry wins. "\x7F" and "ELF" are
    // separate literals because a hex escape would otherwise swallow the hex letter E after it.
    static constexpr Signature signatures[] = {
        {"PK\x03\x04", 4, "a ZIP archive or an Excel workbook: save the sheet as CSV first"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, "an Excel 97-2003 workbook: save the sheet as CSV first"},
        {"%PDF", 4, "a PDF document"},
        {"\x89PNG", 4, "a PNG image"},
        {"\xFF\xD8\xFF", 3, "a JPEG image"},
        {"GIF8", 4, "a GIF image"},
        {"\x1F\x8B", 2, "a gzip archive"},
        {"\x7F"
         "ELF",
         4, "a program"},
        {"SQLite format 3", 15, "an SQLite database"},
    };
    for (const Signature& signature : signatures)
        if (startsWith(bytes, signature.bytes, signature.length))
            return QString::fromLatin1(signature.kind);
    return {};
}

TextEncoding::Decoded TextEncoding::toUtf8(QByteArrayView bytes, const QString& encoding)
{
    Decoded result;
    // This runs on the raw bytes whatever the encoding, so a workbook is named as such even when
    // the user picked an encoding for it.
    if (const QString kind = binaryKind(bytes); !kind.isEmpty()) {
        result.error = QStringLiteral("This is not a text file: it looks like %1.").arg(kind);
        return result;
    }
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0) {
        QByteArrayView text = bytes;
        // The UTF-8 path checks the bytes in place, with any mark removed. result.text stays a
        // view into the caller's bytes, which must outlive it.
        if (startsWith(text, "\xEF\xBB\xBF", 3))
            text = text.sliced(3);
        if (isBlank(text)) {
            result.error = QStringLiteral("The file is empty.");
            return result;
        }
        if (looksBinary(text)) {
            result.error = QStringLiteral("This is not a text file.");
            return result;
        }
        if (const qsizetype nul = text.indexOf('\0'); nul >= 0) {
            result.error = QStringLiteral("The file contains a NUL byte (line %1).").arg(lineAt(text, nul));
            return result;
        }
        if (!QUtf8StringView(text.data(), text.size()).isValidUtf8()) {
            const QString decoded = QString::fromUtf8(text);
            const qsizetype bad = decoded.indexOf(QChar::ReplacementCharacter);
            result.error = QStringLiteral("The file is not valid UTF-8 (line %1): choose its encoding.")
                               .arg(lineAt(QStringView(decoded), std::max<qsizetype>(bad, 0)));
            return result;
        }
        result.text = text;
        return result;
    }
    QStringDecoder decoder(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        result.error = QStringLiteral("The encoding %1 is not known.").arg(encoding);
        return result;
    }
    // Other encodings are decoded first and checked afterwards, so zero bytes that belong to
    // UTF-16 characters are not mistaken for NUL or controls.
    const QString text = decoder.decode(bytes);
    // The decoder keeps an odd last byte of UTF-16 for more input instead of reporting it.
    const bool halfCharacter =
        encoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive) && bytes.size() % 2;
    if (decoder.hasError() || halfCharacter) {
        const qsizetype replacement = text.indexOf(QChar::ReplacementCharacter);
        // Without a replacement character, as for a lone odd byte, the line reported is the last
        // one.
        const qsizetype bad = replacement >= 0 ? replacement : text.size();
        result.error = QStringLiteral("The file cannot be read as %1 (line %2): choose its encoding.")
                           .arg(encoding)
                           .arg(lineAt(QStringView(text), bad));
        return result;
    }
    if (isBlank(QStringView(text))) {
        result.error = QStringLiteral("The file is empty.");
        return result;
    }
    if (looksBinary(QStringView(text))) {
        result.error = QStringLiteral("This is not a text file.");
        return result;
    }
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        result.error = QStringLiteral("The file contains a NUL character (line %1).")
                           .arg(lineAt(QStringView(text), nul));
        return result;
    }
    // converted owns the UTF-8 bytes, and text views them.
    result.converted = text.toUtf8();
    result.text = result.converted;
    return result;
}
