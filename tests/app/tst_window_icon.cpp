/*
 * Tests the application's window icon. It checks that the icon built by WindowIcon::make holds one
 * opaque-centred square picture for each side listed by WindowIcon::sizes. It also checks that
 * setAfterFirstPaint installs the icon on the application only after the watched widget has
 * painted, that it does so once, and that it does nothing while only other widgets paint.
 */
#include "resources/window_icon.h"
#include "support/window_icon_changes.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

class TestWindowIcon : public QObject
{
    Q_OBJECT
private slots:
    // The application icon is shared by the whole process, and the paint tests judge by whether it
    // is null, so each test starts from a cleared icon.
    void init() { QGuiApplication::setWindowIcon(QIcon()); }

    void drawsTheBundledPictureAtEachSize()
    {
        const QIcon icon = WindowIcon::make();
        QList<QSize> expected;
        for (const int side : WindowIcon::sizes())
            expected.append(QSize(side, side));
        QCOMPARE(icon.availableSizes(), expected);
        for (const QSize& size : expected) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            // The picture is drawn edge to edge (a rounded square), not an empty image.
            QCOMPARE(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
            // An opaque centre with a transparent corner shows the rounded square, not a blank
            // image. For a side of 32, pixel (16,16) must be opaque and pixel (0,0) fully
            // transparent.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    void isSetOnceAfterTheFirstPaintInsideTheContent()
    {
        QWidget window;
        window.resize(240, 160);
        auto* content = new QWidget(&window);
        content->setGeometry(0, 0, 240, 160);
        auto* changes = new WindowIconChanges(&window);
        WindowIcon::setAfterFirstPaint(content);
        // Queued events run here first, so an icon set too early would already show before the
        // window is shown.
        QCoreApplication::processEvents();
        QVERIFY(QGuiApplication::windowIcon().isNull()); // nothing has painted yet

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        QCOMPARE(QGuiApplication::windowIcon().availableSizes().size(), WindowIcon::sizes().size());
        // Later paints of both widgets must leave the change count at one, so only the first paint
        // of the content sets the icon.
        for (int i = 0; i < 3; ++i) {
            content->repaint();
            window.repaint();
            QTest::qWait(20);
        }
        QCOMPARE(changes->count(), 1);
    }

    void waitsWhileOnlyOtherWidgetsPaint()
    {
        QWidget content; // never shown
        WindowIcon::setAfterFirstPaint(&content);
        QWidget other;
        other.resize(120, 80);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.repaint();
        QTest::qWait(50);
        QVERIFY(QGuiApplication::windowIcon().isNull());
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_window_icon.moc"
