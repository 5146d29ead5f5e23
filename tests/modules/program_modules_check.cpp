// The programs hold the application's code without libphonenumber and without litehtml: the phone numbers of
// an import are read by the tavri_phonenumbers module and the template previews drawn by the tavri_html
// module, each loaded on first use. This check is linked like the programs (the AppCode objects, not the App
// library) and runs next to the modules, as they do.
#include "blocs/import/phone_normaliser.h"
#include "widgets/html_renderer.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

class TestProgramModules : public QObject
{
    Q_OBJECT

private slots:
    void thePhoneLibraryIsLoadedOnFirstUse()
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

    void theHtmlRendererIsLoadedOnFirstUse()
    {
        QVERIFY(!mapped("liblitehtml.so"));
        QVERIFY(!mapped("libgumbo.so"));
        // Sign-out clears the renderer's caches: that alone loads nothing.
        HtmlRenderer::clearCache();
        QVERIFY(!mapped("tavri_html.so"));

        const QString html =
            QStringLiteral("<div style=\"background:#123456;width:200px;height:100px\">Hello</div>");
        QVERIFY(HtmlRenderer::documentHeight(html, 300) >= 100);
        const QImage image = HtmlRenderer::renderPreview(html, 300, 1.0, QSize(300, 150));
        QVERIFY(!image.isNull());
        QCOMPARE(image.pixelColor(10, 90), QColor(0x12, 0x34, 0x56));
        QCOMPARE(image.pixelColor(250, 140), QColor(Qt::white));

        QVERIFY(mapped("tavri_html.so"));
        QVERIFY(mapped("liblitehtml.so"));
        HtmlRenderer::clearCache();
    }
};

QTEST_MAIN(TestProgramModules)
#include "program_modules_check.moc"
