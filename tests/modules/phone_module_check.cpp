// The programs hold the application's code without libphonenumber: the phone numbers of an import are read by
// the tavri_phonenumbers module, loaded on first use. This check is linked like the programs (the AppCode
// objects, not the App library) and runs next to the module, as they do.
#include "blocs/import/phone_normaliser.h"

#include <QFile>
#include <QTest>

namespace {
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

class TestPhoneModule : public QObject
{
    Q_OBJECT

private slots:
    void theLibraryIsLoadedOnFirstUse()
    {
        QVERIFY(!mapped("libphonenumber.so"));
        QVERIFY(!mapped("libprotobuf.so"));
        QVERIFY(!mapped("tavri_phonenumbers.so"));

        const PhoneNormaliser kenya(QStringLiteral("KE"));
        const PhoneNormaliser::Result local = kenya.normalise(QStringLiteral("0712 345-678"));
        QCOMPARE(local.e164, QStringLiteral("+254712345678"));
        QCOMPARE(local.problem, PhoneNormaliser::Problem::None);
        QCOMPARE(kenya.normalise(QStringLiteral("07123")).problem, PhoneNormaliser::Problem::TooShort);
        QCOMPARE(PhoneNormaliser::callingCode(QStringLiteral("KE")), 254);
        QVERIFY(PhoneNormaliser::regions().contains(QStringLiteral("KE")));

        QVERIFY(mapped("tavri_phonenumbers.so"));
        QVERIFY(mapped("libphonenumber.so"));
    }
};

QTEST_GUILESS_MAIN(TestPhoneModule)
#include "phone_module_check.moc"
