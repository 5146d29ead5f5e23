// The one icon loader: every icon file renders, in the colour asked for and at the size asked for, and
// every name the screens use has its file.
#include "widgets/icons.h"

#include <QImage>
#include <QTest>

namespace {
// True when some fully covered pixel has exactly color's red, green and blue.
bool paintsIn(const QPixmap& pixmap, const QColor& color)
{
    // Converting to ARGB32 first lets pixelColor read alpha and colour the same way whatever the
    // pixmap's own format is. Only fully opaque pixels count, so blended antialiased edges never
    // match, and rgb() drops alpha so the match is on red, green and blue alone.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.rgb() == color.rgb())
                return true;
        }
    }
    // Reached when no opaque pixel matches, which includes an empty image.
    return false;
}
} // namespace

// Each private slot is a test function that QTEST_MAIN runs in declaration order; a slot ending in
// _data supplies the rows for the slot of the same name without that suffix.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyFileRendersInTheColourAsked();
    void namesTheScreensUseExist_data();
    void namesTheScreensUseExist();
    void unknownNameGivesNothing();
    void sizesAndButtonIcons();
};

// Every name that Icons::names() reports is rendered at size 24 with device pixel ratio 2.0. Each
// must be non-null, must contain the asked colour, and must contain no opaque white.
void TestIcons::everyFileRendersInTheColourAsked()
{
    const QStringList names = Icons::names();
    // An empty list would let the loop below pass without checking anything, so at least one name
    // is required first.
    QVERIFY(!names.isEmpty());
    const QColor red(0xE5, 0x39, 0x35);
    for (const QString& name : names) {
        const QPixmap pixmap = Icons::pixmap(name, red, 24, 2.0);
        // qPrintable(name) puts the failing icon's name into the failure message, so a broken file
        // is named directly.
        QVERIFY2(!pixmap.isNull(), qPrintable(name));
        QVERIFY2(paintsIn(pixmap, red), qPrintable(name));
        // The colour replaces the file's white: no white pixel is left.
        QVERIFY2(!paintsIn(pixmap, Qt::white), qPrintable(name));
    }
}

void TestIcons::namesTheScreensUseExist_data()
{
    QTest::addColumn<QString>("name");
    // Each row is named after its icon, so a failing row reports which name has no file.
    for (const char* name : {"account_circle",
                             "add",
                             "api",
                             "arrow_back",
                             "badge",
                             "bell",
                             "book",
                             "campaign",
                             "campaign_filled",
                             "card",
                             "chat_outline",
                             "check_circle",
                             "close",
                             "contacts",
                             "content_copy",
                             "dashboard",
                             "delete",
                             "delete_outline",
                             "description",
                             "download",
                             "edit",
                             "email",
                             "error_outline",
                             "eye",
                             "eye_off",
                             "inbox",
                             "info",
                             "link",
                             "mail_outline",
                             "mark_email_read",
                             "menu",
                             "message",
                             "more_vert",
                             "open_in_new",
                             "pending_actions",
                             "people",
                             "people_filled",
                             "people_outline",
                             "phone",
                             "phone_android",
                             "qr_code",
                             "refresh",
                             "schedule",
                             "search",
                             "send",
                             "settings",
                             "sms",
                             "today",
                             "vpn_key"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestIcons::namesTheScreensUseExist()
{
    QFETCH(QString, name);
    // A name must pass three checks: it is listed by names(), it renders as a pixmap, and it gives
    // a non-null QIcon.
    QVERIFY(Icons::names().contains(name));
    QVERIFY(!Icons::pixmap(name, Qt::black, 20, 1.0).isNull());
    QVERIFY(!Icons::icon(name, Qt::black).isNull());
}

void TestIcons::unknownNameGivesNothing()
{
    // The call compiles without a ratio argument, so pixmap has a default for it. An unknown name
    // must give a null pixmap rather than a placeholder.
    QVERIFY(Icons::pixmap(QStringLiteral("no_such_icon"), Qt::black, 20).isNull());
}

void TestIcons::sizesAndButtonIcons()
{
    const QPixmap pixmap = Icons::pixmap(QStringLiteral("edit"), Qt::blue, 20, 1.5);
    // The size is in device pixels: 20 logical times 1.5 gives 30 by 30. The ratio stays 1.5, so
    // the pixmap still draws at 20 logical pixels.
    QCOMPARE(pixmap.size(), QSize(30, 30));
    QCOMPARE(pixmap.devicePixelRatio(), 1.5);
    // A translucent colour keeps its alpha.
    const QImage faded = Icons::pixmap(QStringLiteral("edit"), QColor(255, 255, 255, 153), 24, 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // The loop finds the strongest alpha in the image. The colour asks for alpha 153, and the
    // window of 140 to 166 is 153 plus or minus 13. That margin allows for rounding, and it also
    // shows the alpha was neither dropped to 255 nor lost.
    int strongest = 0;
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x)
            strongest = qMax(strongest, faded.pixelColor(x, y).alpha());
    QVERIFY(strongest > 140 && strongest < 166);
    // A button icon leaves room for the gap before the label.
    const QIcon button = Icons::buttonIcon(QStringLiteral("add"), Qt::white);
    // Comparing width over height, not raw sizes, makes the check independent of the pixel scale.
    // The icon must be wider than tall by exactly the gap, for example (size + gap) / size.
    QCOMPARE(button.availableSizes().value(0).width() * 1.0 / button.availableSizes().value(0).height(),
             (Icons::kButtonIconSize + Icons::kButtonIconGap) * 1.0 / Icons::kButtonIconSize);
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
