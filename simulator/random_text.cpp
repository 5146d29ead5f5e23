/*
 * Builds random strings for tokens, keys and codes, from bytes or characters drawn from the
 * system-wide generator.
 */
#include "random_text.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes;
    bytes.reserve(count);
    auto* generator = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes.append(char(generator->bounded(256)));
    return bytes;
}

} // namespace

QString RandomText::token(int bytes)
{
    // Base64url without padding, so 32 bytes give 43 characters and 12 bytes give 16.
    return QString::fromLatin1(
        randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString RandomText::hex(int bytes)
{
    // Two hex characters per byte, so 20 bytes give 40.
    return QString::fromLatin1(randomBytes(bytes).toHex());
}

QString RandomText::digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'0' + QRandomGenerator::system()->bounded(10)));
    return text;
}

QString RandomText::shortCode(int length)
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const int size = int(sizeof(alphabet)) - 1;
    auto* generator = QRandomGenerator::system();
    QString code;
    for (int i = 0; i < length; ++i)
        code.append(QLatin1Char(alphabet[generator->bounded(size)]));
    // A code with a digit never reads like a word of the API's own paths.
    code[generator->bounded(length)] = QLatin1Char("23456789"[generator->bounded(8)]);
    return code;
}
