// An avatar's photo from the service's storage: drawn cropped to the circle, covering it, and nothing drawn
// before it arrives or when the answer is not an image.
#include "support/test_http_server.h"
#include "widgets/avatar_photo.h"

#include <QBuffer>
#include <QImage>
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
        AvatarPhoto photo;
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

    void anAnswerThatIsNotAnImageDrawsNothing()
    {
        m_server->reply(QStringLiteral("/storage/photo.png"), 200, QByteArray("<html>not a picture</html>"));
        AvatarPhoto photo;
        QSignalSpy changed(&photo, &AvatarPhoto::changed);
        photo.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/storage/photo.png").arg(m_server->port())));
        QTRY_COMPARE(m_server->requests().size(), 1);
        QTest::qWait(100);
        QCOMPARE(changed.count(), 0);
        bool drawn = true;
        paintedCircle(photo, &drawn);
        QVERIFY(!drawn);
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
};

QTEST_MAIN(TestAvatarPhoto)
#include "tst_avatar_photo.moc"
