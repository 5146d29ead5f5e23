#include "password_hasher.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// OpenSSL's PBKDF2 rather than QPasswordDigestor: at 600,000 iterations Qt's takes about
// 1.6 s a sign-in on the development machines, OpenSSL's about a quarter of a second.
QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations, int keyBytes)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(keyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), keyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

// The iteration count of a record of ours, or 0 when the text is not one.
int iterationsOf(const QStringList& parts)
{
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2_sha256"))
        return 0;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    return ok && iterations >= 1 && iterations <= PasswordHasher::kMaxIterations ? iterations : 0;
}

} // namespace

QString PasswordHasher::hash(const QString& password, int iterations)
{
    iterations = qBound(kMinIterations, iterations, kMaxIterations);
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray key = deriveKey(password, salt, iterations, kKeyBytes);
    return QStringLiteral("pbkdf2_sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool PasswordHasher::verify(const QString& password, const QString& stored)
{
    // A damaged or hand-edited record never lets anybody in: an empty salt or key (which
    // an empty derived key would "match"), text that is not base64, or an absurd count
    // of iterations all refuse.
    const QStringList parts = stored.split(QLatin1Char('$'));
    const int iterations = iterationsOf(parts);
    if (iterations == 0)
        return false;
    const auto saltText =
        QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto keyText =
        QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!saltText || !keyText)
        return false;
    const QByteArray& salt = saltText.decoded;
    const QByteArray& expected = keyText.decoded;
    if (salt.isEmpty() || expected.size() < kMinKeyBytes || expected.size() > 1024)
        return false;
    const QByteArray key = deriveKey(password, salt, iterations, int(expected.size()));
    return !key.isEmpty() && constantTimeEquals(key, expected);
}

bool PasswordHasher::needsRehash(const QString& stored, int iterations)
{
    return iterationsOf(stored.split(QLatin1Char('$'))) < qBound(kMinIterations, iterations, kMaxIterations);
}
