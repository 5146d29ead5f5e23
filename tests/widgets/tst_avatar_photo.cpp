// An avatar's photo from the service's storage: drawn cropped to the circle, covering it, and nothing drawn
// before it arrives or when the answer is not a PNG, JPEG, GIF or WebP image of a sensible size; what is kept
// is never larger than the avatar.
#include "support/sample_images.h"
#include "support/test_http_server.h"
#include "widgets/avatar_photo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
// A wide picture: red left half, blue right half.
QByteArray twoColourPng()
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x)
            image.setPixelColor(x, y, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage paintedCircle(const AvatarPhoto& photo, bool* drawn)
{
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    *drawn = photo.paintInCircle(painter, QRectF(0, 0, 40, 40));
    painter.end();
    return canvas;
}
} // namespace

class TestAvatarPhoto : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->configureApis();
    }
    void cleanup() { m_server.reset(); }

    void thePhotoCoversTheCircleOnly()
    {
        m_server->reply(QStringLiteral("/storage/photo.png"), 200, twoColourPng());
        QWidget owner;
        AvatarPhoto photo(&owner, 40);
        bool drawn = true;
        paintedCircle(photo, &drawn);
        QVERIFY(!drawn); // nothing before the photo arrives

        QSignalSpy changed(&photo, &AvatarPhoto::changed);
        photo.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/storage/photo.png").arg(m_server->port())));
        QVERIFY(changed.wait(10000));
        const QImage canvas = paintedCircle(photo, &drawn);
        QVERIFY(drawn);
        // Scaled to cover 40 × 40 and centred: the middle of the picture shows, both halves inside the
        // circle.
        QCOMPARE(canvas.pixelColor(12, 20), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(28, 20), QColor(Qt::blue));
        // Outside the circle (the corners) the canvas is untouched.
        QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(39, 39), QColor(Qt::white));
    }

    void onlyTheFourFormatsAreShown_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QSize>("kept"); // the photo's size, or none when nothing is shown

        const QSize avatar(40, 40);
        QTest::newRow("png") << SampleImages::encoded(QSize(400, 300), "PNG") << QByteArray("image/png")
                             << avatar;
        QTest::newRow("jpeg") << SampleImages::encoded(QSize(640, 480), "JPEG") << QByteArray("image/jpeg")
                              << avatar;
        QTest::newRow("gif") << SampleImages::gif() << QByteArray("image/gif") << QSize(1, 1);
        QTest::newRow("webp (shown when Qt has its reader)")
            << SampleImages::webp() << QByteArray("image/webp")
            << (QImageReader::supportedImageFormats().contains("webp") ? QSize(1, 1) : QSize());
        QTest::newRow("svg") << SampleImages::svg() << QByteArray("image/svg+xml") << QSize();
        QTest::newRow("svg said to be a png") << SampleImages::svg() << QByteArray("image/png") << QSize();
        QTest::newRow("png declaring 100000 x 100000")
            << SampleImages::pngDeclaring(100000, 100000) << QByteArray("image/png") << QSize();
        QTest::newRow("html") << QByteArray("<html>not a picture</html>") << QByteArray("text/html")
                              << QSize();
        QTest::newRow("garbage") << QByteArray("garbage \x01\x02 bytes") << QByteArray("image/png")
                                 << QSize();
    }

    void onlyTheFourFormatsAreShown()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QSize, kept);
        m_server->script(QStringLiteral("/storage/photo"),
                         {200, body, {{"Content-Type", contentType}}, {}, 200});
        QWidget owner;
        AvatarPhoto photo(&owner, 40);
        QSignalSpy changed(&photo, &AvatarPhoto::changed);
        photo.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/storage/photo").arg(m_server->port())));
        QTRY_COMPARE(m_server->requests().size(), 1);
        if (kept.isValid()) {
            QTRY_COMPARE(changed.count(), 1);
            QCOMPARE(photo.pixmap().size(), kept);
        } else {
            QTest::qWait(300); // the answer is read and refused on a worker thread
            QCOMPARE(changed.count(), 0);
            bool drawn = true;
            paintedCircle(photo, &drawn);
            QVERIFY(!drawn);
        }
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
};

QTEST_MAIN(TestAvatarPhoto)
#include "tst_avatar_photo.moc"
