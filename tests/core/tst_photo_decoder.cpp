// What a photo from outside decodes to: the four formats only (by their first bytes, never an SVG), the
// declared size checked before any pixel is decoded, and never more pixels than the size shown.
#include "core/photo_decoder.h"
#include "support/sample_images.h"

#include <QImageReader>
#include <QTest>

using Outcome = PhotoDecoder::Outcome;

// Each row of decodes_data runs once through decodes; theCentreIsKept builds its own picture to
// check which part of a larger image survives the cut.
class TestPhotoDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("bounds");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QSize>("size"); // of the image kept, when decoded

        // Every row uses the same 40 x 40 bounds, so the expected sizes show how each picture is
        // fitted. A 400 x 300 picture is scaled to cover 40 x 40 and then cut. A 20 x 30 picture
        // already fits and is not enlarged. A 100 x 20 picture keeps its 20 rows and is only cut
        // to 40 columns.
        const QSize shown(40, 40);
        QTest::newRow("png, larger: covered then cut")
            << SampleImages::encoded(QSize(400, 300), "PNG") << shown << Outcome::Decoded << shown;
        QTest::newRow("jpeg, larger")
            << SampleImages::encoded(QSize(300, 400), "JPEG") << shown << Outcome::Decoded << shown;
        QTest::newRow("png, smaller: as it is")
            << SampleImages::encoded(QSize(20, 30), "PNG") << shown << Outcome::Decoded << QSize(20, 30);
        QTest::newRow("png, one side larger: cut to the bounds")
            << SampleImages::encoded(QSize(100, 20), "PNG") << shown << Outcome::Decoded << QSize(40, 20);
        QTest::newRow("gif") << SampleImages::gif() << shown << Outcome::Decoded << QSize(1, 1);
        // The webp row depends on the Qt image plugins present at run time. Without a webp reader,
        // the expected result is UnknownFormat with a null image instead of a 1 x 1 picture.
        const bool webp = QImageReader::supportedImageFormats().contains("webp");
        QTest::newRow("webp (decoded when Qt has its reader)")
            << SampleImages::webp() << shown << (webp ? Outcome::Decoded : Outcome::UnknownFormat)
            << (webp ? QSize(1, 1) : QSize());
        QTest::newRow("svg") << SampleImages::svg() << shown << Outcome::UnknownFormat << QSize();
        // Three UTF-8 byte order mark bytes in front of the SVG text must still give
        // UnknownFormat, so skipping a byte order mark never turns markup into a picture.
        QTest::newRow("svg after a byte order mark")
            << QByteArray("\xef\xbb\xbf") + SampleImages::svg() << shown << Outcome::UnknownFormat << QSize();
        // These rows only declare a size in their header. Both 6000 x 6000 and 20000 x 1 must be
        // TooLarge. 20000 x 1 is far fewer pixels than the decoded 400 x 300 row, so a single
        // overlong side is refused too, not only a large pixel count.
        QTest::newRow("png declaring 100000 x 100000")
            << SampleImages::pngDeclaring(100000, 100000) << shown << Outcome::TooLarge << QSize();
        QTest::newRow("png declaring 20000 x 1")
            << SampleImages::pngDeclaring(20000, 1) << shown << Outcome::TooLarge << QSize();
        QTest::newRow("png declaring 6000 x 6000")
            << SampleImages::pngDeclaring(6000, 6000) << shown << Outcome::TooLarge << QSize();
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a picture at all") << shown
                                 << Outcome::UnknownFormat << QSize();
        // HTML that names a device path is just text here: it has no picture signature, so it
        // counts as an unknown format.
        QTest::newRow("html") << QByteArray("<html><img src=\"/dev/zero\"></html>") << shown
                              << Outcome::UnknownFormat << QSize();
        // A known signature followed by a missing or truncated body gives Undecodable rather than
        // UnknownFormat: the format is recognised and decoding then fails.
        QTest::newRow("png signature, then nothing")
            << QByteArray("\x89PNG\r\n\x1a\n") << shown << Outcome::Undecodable << QSize();
        QTest::newRow("jpeg cut short") << SampleImages::encoded(QSize(64, 64), "JPEG").left(40) << shown
                                        << Outcome::Undecodable << QSize();
        // Empty input has no first bytes to match, so it counts as an unknown format, not as
        // undecodable.
        QTest::newRow("empty") << QByteArray() << shown << Outcome::UnknownFormat << QSize();
    }

    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, bounds);
        QFETCH(Outcome, outcome);
        QFETCH(QSize, size);
        const PhotoDecoder::Result result = PhotoDecoder::decodeNow(bytes, bounds);
        QCOMPARE(result.outcome, outcome);
        // Only a Decoded result carries pixels; every other outcome must come with a null image.
        if (outcome == Outcome::Decoded)
            QCOMPARE(result.image.size(), size);
        else
            QVERIFY(result.image.isNull());
    }

    // The kept part is the centre of the picture.
    void theCentreIsKept()
    {
        // The picture is 120 x 40: red on the left and right thirds and blue on the middle third,
        // columns 40 to 79.
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int x = 40; x < 80; ++x)
            for (int y = 0; y < 40; ++y)
                image.setPixelColor(x, y, Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        // To cover 20 x 20, the 40-row picture is halved to 60 x 20. A centred cut then keeps
        // columns 20 to 39 of that, which came from the blue middle. A cut from the left edge
        // would keep red, so a blue pixel (10, 10) proves the centre is kept.
        const QImage kept = PhotoDecoder::decodeNow(bytes, QSize(20, 20)).image;
        QCOMPARE(kept.size(), QSize(20, 20));
        QCOMPARE(kept.pixelColor(10, 10), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestPhotoDecoder)
#include "tst_photo_decoder.moc"
