// The simulator's stored-password check on its own: a record that is damaged or was
// written by hand (no salt, no key, a key too short to mean anything) never lets anybody
// in, whatever password is tried; records carry their iteration count, so one written
// with an older count still verifies and is known to need hashing again.
#include "password_hasher.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QTest>

namespace {

// The password behind every derived key and the own hash; the wrong-password rows try "secret124",
// one character off, so a near miss must still be refused.
const QString kPassword = QStringLiteral("secret123");

// Returns the PBKDF2-HMAC-SHA256 key of kPassword for the given salt and count, so a record built
// from it holds the true key. `bytes` sets its length: 32 for a full key, 4 for the too-short row.
QByteArray key(const QByteArray& salt, int iterations, int bytes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, kPassword.toUtf8(), salt,
                                              iterations, quint64(bytes));
}

// Builds "pbkdf2_sha256$count$salt$key" with salt and key in base64; a 16-byte salt becomes 24
// characters. The count is taken as text so rows can write "0", "many" or an out-of-range number
// into that field.
QString record(const QString& iterations, const QByteArray& salt, const QByteArray& key)
{
    return QStringLiteral("pbkdf2_sha256$%1$%2$%3")
        .arg(iterations, QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

} // namespace

class TstSimPasswordHasher : public QObject
{
    Q_OBJECT

private slots:
    void verify_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
        // One record from PasswordHasher::hash at its default count, shared by the rows that only
        // change the password or tamper with its text.
        const QString own = PasswordHasher::hash(kPassword);
        QTest::newRow("own hash, right password") << own << kPassword << true;
        QTest::newRow("own hash, wrong password") << own << QStringLiteral("secret124") << false;
        QTest::newRow("own hash, empty password") << own << QString() << false;
        // A record hash did not write but whose key is right for a count of 1000: accepting it
        // shows verify takes the count from the record.
        QTest::newRow("hand-made record") << record("1000", salt, key(salt, 1000, 32)) << kPassword << true;
        // Each of these would match the password if only the key derivation decided.
        QTest::newRow("empty salt") << record("1000", {}, key({}, 1000, 32)) << kPassword << false;
        QTest::newRow("empty key") << record("1000", salt, {}) << kPassword << false;
        QTest::newRow("empty key, any password") << record("1000", salt, {}) << QStringLiteral("x") << false;
        QTest::newRow("empty salt and key") << QStringLiteral("pbkdf2_sha256$1$$") << QString() << false;
        // These four bytes match the start of the full derived key, yet the record must be refused
        // for its length alone.
        QTest::newRow("four-byte key") << record("1000", salt, key(salt, 1000, 4)) << kPassword << false;
        // "!!!!" cannot be read as base64, while the key field that follows is the right one.
        QTest::newRow("salt not base64") << QStringLiteral("pbkdf2_sha256$1000$!!!!$") +
                                                QString::fromLatin1(key(salt, 1000, 32).toBase64())
                                         << kPassword << false;
        // The keys in these three rows were derived with one iteration, so only the count field
        // can make verify refuse them.
        QTest::newRow("zero iterations") << record("0", salt, key(salt, 1, 32)) << kPassword << false;
        QTest::newRow("iterations not a number")
            << record("many", salt, key(salt, 1, 32)) << kPassword << false;
        QTest::newRow("absurd iterations")
            << record("2000000000", salt, key(salt, 1, 32)) << kPassword << false;
        QTest::newRow("other scheme")
            << QString(own).replace(QLatin1String("pbkdf2_sha256"), "md5") << kPassword << false;
        // The trailing "$" adds an empty fifth field.
        QTest::newRow("extra field") << own + QStringLiteral("$") << kPassword << false;
        QTest::newRow("empty record") << QString() << QString() << false;
    }

    void verify()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // verify takes the password first and the stored record second.
        QCOMPARE(PasswordHasher::verify(password, stored), accepted);
    }

    void newHashesUseTheGivenCount_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("written");
        QTest::newRow("the recommended count") << PasswordHasher::kDefaultIterations << "600000";
        QTest::newRow("a test run's count") << 1000 << "1000";
        // A count below the lowest allowed is written as 1000, not as the 10 that was asked for.
        QTest::newRow("too few is raised to the lowest") << 10 << "1000";
    }

    void newHashesUseTheGivenCount()
    {
        QFETCH(int, asked);
        QFETCH(QString, written);
        const QString stored = PasswordHasher::hash(kPassword, asked);
        // Field 1 of the '$'-split record is the count, e.g. "1000" in "pbkdf2_sha256$1000$…".
        QCOMPARE(stored.section(QLatin1Char('$'), 1, 1), written);
        QVERIFY(PasswordHasher::verify(kPassword, stored));
        QVERIFY(!PasswordHasher::verify(QStringLiteral("secret124"), stored));
    }

    void needsRehash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("rehash");
        const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
        // These keys were derived with one iteration and do not match their counts, so the answer
        // depends on the count field alone.
        QTest::newRow("older, smaller count") << record("20000", salt, key(salt, 1, 32)) << 600000 << true;
        QTest::newRow("the current count") << record("600000", salt, key(salt, 1, 32)) << 600000 << false;
        // Only a count below the current one asks for a rehash; 2000 against 1000 does not.
        QTest::newRow("a larger count is kept") << record("2000", salt, key(salt, 1, 32)) << 1000 << false;
        // A record that cannot be read as ours is always reported as needing a new hash.
        QTest::newRow("not a record of ours") << QStringLiteral("md5$abc") << 1000 << true;
    }

    void needsRehash()
    {
        QFETCH(QString, stored);
        QFETCH(int, current);
        QFETCH(bool, rehash);
        QCOMPARE(PasswordHasher::needsRehash(stored, current), rehash);
    }
};

QTEST_GUILESS_MAIN(TstSimPasswordHasher)
#include "tst_sim_password_hasher.moc"
