// The QR codes of the gateway dialogs decode back to exactly the API key: the image rendered for a text,
// and the code as the API key dialog actually paints it.
#include "core/platform/platform_services.h"
#include "support/recording_clipboard.h"
#include "views/gateway/api_key_dialog.h"
#include "views/gateway/api_key_text.h"
#include "views/gateway/qr_code_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <zbar.h>

namespace {
// Every QR code zbar finds in the image, as text.
QStringList decode(const QImage& source)
{
    // zbar is handed a Y800 image, which is one byte of luminance per pixel, so the picture is
    // first converted to 8-bit grey whatever format the widget or renderer produced.
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // The buffer must hold exactly width × height bytes, the size passed to zbar::Image below.
    pixels.reserve(grey.width() * grey.height());
    // QImage pads each scan line to a 4-byte boundary, so rows are copied one at a time with only
    // width bytes each; copying the image's bits in one piece would shift every row of an image
    // whose width is not a multiple of four.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar::ImageScanner scanner;
    // All symbologies are switched off and then QR alone is switched back on, so any other barcode
    // kind in the picture is never reported.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image image(unsigned(grey.width()), unsigned(grey.height()), "Y800", pixels.constData(),
                      static_cast<unsigned long>(pixels.size()));
    scanner.scan(image);
    QStringList texts;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol)
        texts.append(QString::fromStdString(symbol->get_data()));
    // The zbar image points at the memory of pixels; its data is detached here, before pixels goes
    // out of scope at the end of the function.
    image.set_data(nullptr, 0);
    return texts;
}
} // namespace

class TestQrCode : public QObject
{
    Q_OBJECT

private slots:
    void renderedCodeDecodesToTheText_data();
    void renderedCodeDecodesToTheText();
    void dialogPaintsTheKeyAndCopiesIt();
};

void TestQrCode::renderedCodeDecodesToTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("service key") << QStringLiteral("gw_0f9a1c2b3d4e5f60718293a4b5c6d7e8f9012345");
    QTest::newRow("digits only") << QStringLiteral("000123456789");
    QTest::newRow("upper case and spaces") << QStringLiteral("KEY WITH SPACES ");
    // 304 characters: 300 'k' followed by "_end".
    QTest::newRow("long key") << QString(300, QLatin1Char('k')) + QStringLiteral("_end");
    QTest::newRow("punctuation") << QStringLiteral("a+b/c=d&e?f#g%h\"i'j");
}

void TestQrCode::renderedCodeDecodesToTheText()
{
    QFETCH(QString, text);
    const QImage image = QrCodeWidget::render(text, 4);
    QVERIFY(!image.isNull());
    // Comparing with a one-element list checks two things: exactly one code is found, and it
    // decodes to the text unchanged, including a trailing space and the quote characters.
    QCOMPARE(decode(image), QStringList{text});
    // Only the text: the code of a longer text is not the same picture.
    QVERIFY(QrCodeWidget::modules(text) != QrCodeWidget::modules(text + QLatin1Char('x')));
}

void TestQrCode::dialogPaintsTheKeyAndCopiesIt()
{
    // The platform services take ownership through the unique_ptr; the raw pointer is kept only to
    // read back what was copied.
    auto* clipboard = new RecordingClipboard;
    PlatformServices::registerClipboard(std::unique_ptr<Clipboard>(clipboard));
    const QString key = QStringLiteral("gw_5e0c9b7a61d2f3e4a5b6c7d8e9f00112233445");
    // The dialog is declared after its parent, so it is destroyed first, and the parent does not
    // delete it a second time.
    QWidget parent;
    ApiKeyDialog dialog(key, &parent);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* qr = dialog.findChild<QrCodeWidget*>("apiKeyQrCode");
    QVERIFY(qr);
    // grab() returns the widget as it paints on screen, so this decodes what the user sees rather
    // than what render() returns.
    QCOMPARE(decode(qr->grab().toImage()), QStringList{key});
    auto* text = dialog.findChild<ApiKeyText*>("apiKeyText");
    QCOMPARE(text->text(), key);
    QVERIFY(text->isReadOnly());

    QTest::mouseClick(dialog.findChild<QPushButton*>("copyApiKeyButton"), Qt::LeftButton);
    QCOMPARE(clipboard->texts, QStringList{key});
    // secrets records the copies that are marked as secret, so a key copied without the mark
    // leaves this list empty.
    QCOMPARE(clipboard->secrets, QStringList{key}); // marked for clipboard managers
    auto* bar = dialog.findChild<QLabel*>("messageBar");
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("API Key copied to clipboard"));
}

QTEST_MAIN(TestQrCode)
#include "tst_qr_code.moc"
