// HtmlRenderer and HtmlView: what litehtml draws through our container, checked on pixels (gradients,
// rounded backgrounds, a button link, cellpadding, borders, text colour, list markers), that nothing is ever
// fetched or read, the preview cache, the scrolling view, and documents made to exhaust the renderer (huge
// spans and grids, deep nesting, long texts), which are clamped or shown as "Preview unavailable".
#include "support/test_http_server.h"
#include "widgets/css_gradient.h"
#include "widgets/html_preprocessor.h"
#include "widgets/html_renderer.h"
#include "widgets/html_view.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

QString fixture(const QString& name)
{
    // Reads from TAVRI_TEST_DATA_DIR/html/ and returns an empty string when the file cannot be
    // opened, so a test that needs real content checks isEmpty() itself.
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/html/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// With TAVRI_SNAPSHOT_DIR set, the test also writes what it rendered.
void snapshot(const QImage& image, const QString& name)
{
    // Snapshots are written only when the variable is non-empty. The name comes without an
    // extension, and the result of save() is not checked.
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        image.save(dir + u'/' + name + QStringLiteral(".png"));
}

// A body without margin holding `content`, laid out at `width` and drawn unscaled.
QImage render(const QString& content, int width = 200, int height = 120)
{
    // The zero body margin makes image pixel coordinates equal to CSS pixels. The layout width and
    // the output width are the same at scale 1.0. Converting to RGB32 makes every pixel opaque, so
    // pixelColor() comparisons see plain colours.
    const QString html = QStringLiteral("<html><body style=\"margin:0\">%1</body></html>").arg(content);
    return HtmlRenderer::renderPreview(html, width, 1.0, QSize(width, height))
        .convertToFormat(QImage::Format_RGB32);
}

// Compares red, green and blue only, each within the tolerance inclusive, and ignores alpha. With
// the default 8, #1e88e5 and #2588e5 match because their red channels differ by 7.
bool near(QColor a, QColor b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(QColor color)
{
    // Gives "#rrggbb" for failure messages.
    return color.name();
}

// Visits every pixel of the area, or of the whole image when no area is given, and unites a 1×1
// rect for each match. When nothing matches the result stays a null rect, which callers test with
// isEmpty().
QRect boundingBox(const QImage& image, const std::function<bool(QColor)>& matches, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (matches(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool isWhite(QColor c)
{
    // A tighter tolerance than near()'s default, so light tints such as the image placeholder's
    // fill do not count as page white.
    return near(c, Qt::white, 4);
}
bool isDark(QColor c)
{
    // All three channels under 110: black text and its dark core count, while the pale
    // anti-aliased fringe does not.
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
}

} // namespace

class TestHtmlRenderer : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function so that no cached preview carries over into the next test.
    void cleanup() { HtmlRenderer::clearCache(); }

    void gradientsAreDrawnAsGradients_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QPoint>("firstAt");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QPoint>("lastAt");
        QTest::addColumn<QColor>("last");
        // A 100-pixel-high box that, at the 200×100 render size, fills the whole image.
        const QString box = QStringLiteral("<div style=\"height:100px; %1\"></div>");
        const QColor violet(0x66, 0x7e, 0xea), purple(0x76, 0x4b, 0xa2);
        // At 135deg the gradient runs from the top-left corner to the bottom-right one, so in a
        // 200×100 box pixel (0,0) shows the first stop and (199,99) the last.
        QTest::newRow("shorthand at 135deg")
            << box.arg(u"background: linear-gradient(135deg, #667eea 0%, #764ba2 100%)") << QPoint(0, 0)
            << violet << QPoint(199, 99) << purple;
        QTest::newRow("background-image at 135deg")
            << box.arg(u"background-image: linear-gradient(135deg, #667eea 0%, #764ba2 100%)") << QPoint(0, 0)
            << violet << QPoint(199, 99) << purple;
        QTest::newRow("to right") << box.arg(u"background: linear-gradient(to right, #ff0000, #0000ff)")
                                  << QPoint(0, 50) << QColor(Qt::red) << QPoint(199, 50) << QColor(Qt::blue);
        // Without a direction the gradient runs downwards, so both checks sit on the middle
        // column, at the top and bottom rows.
        QTest::newRow("default direction, rgb() and a name")
            << box.arg(u"background: linear-gradient(rgb(255, 0, 0), blue)") << QPoint(100, 0)
            << QColor(Qt::red) << QPoint(100, 99) << QColor(Qt::blue);
        QTest::newRow("to bottom right corner")
            << box.arg(u"background: linear-gradient(to bottom right, #00ff00, #0000ff)") << QPoint(0, 0)
            << QColor(Qt::green) << QPoint(199, 99) << QColor(Qt::blue);
        // The prefixed syntax names the side where the gradient starts, so "left" must draw like
        // "to right".
        QTest::newRow("prefixed form names the start side")
            << box.arg(u"background: -webkit-linear-gradient(left, #ff0000, #0000ff)") << QPoint(0, 50)
            << QColor(Qt::red) << QPoint(199, 50) << QColor(Qt::blue);
        // 90deg runs left to right, and x 60 is 30 % of the 200-pixel width, exactly where the
        // green stop sits.
        QTest::newRow("three stops with a middle position")
            << box.arg(u"background: linear-gradient(90deg, #ff0000 0%, #00ff00 30%, #0000ff 100%)")
            << QPoint(60, 50) << QColor(Qt::green) << QPoint(199, 50) << QColor(Qt::blue);
        QTest::newRow("in a style element")
            << QStringLiteral("<style>.banner { background: linear-gradient(to right, #667eea, #764ba2); }"
                              "</style><div class=\"banner\" style=\"height:100px\"></div>")
            << QPoint(0, 50) << violet << QPoint(199, 50) << purple;
        // The fallback colour is the first stop's colour, so only a real gradient gives the purple
        // end at x 199.
        QTest::newRow("with a fallback colour before it")
            << box.arg(u"background-color: #667eea; background-image: linear-gradient(to right, #667eea, "
                       "#764ba2)")
            << QPoint(0, 50) << violet << QPoint(199, 50) << purple;
    }

    void gradientsAreDrawnAsGradients()
    {
        QFETCH(QString, content);
        QFETCH(QPoint, firstAt);
        QFETCH(QColor, first);
        QFETCH(QPoint, lastAt);
        QFETCH(QColor, last);
        const QImage image = render(content, 200, 100);
        // Spaces in the data tag become underscores in the snapshot's file name.
        snapshot(image, QStringLiteral("html_gradient_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        QVERIFY2(near(image.pixelColor(firstAt), first, 10), qPrintable(describe(image.pixelColor(firstAt))));
        QVERIFY2(near(image.pixelColor(lastAt), last, 10), qPrintable(describe(image.pixelColor(lastAt))));
        // A pixel whose channels are all under 40 counts as black, which is what a gradient that
        // failed to draw as one would show.
        const QRect black =
            boundingBox(image, [](QColor c) { return qMax(c.red(), qMax(c.green(), c.blue())) < 40; });
        QVERIFY2(black.isEmpty(), "the gradient was painted black");
        // Between the ends the colour changes (a gradient, not the fallback colour).
        const QColor middle = image.pixelColor((firstAt + lastAt) / 2);
        QVERIFY2(!near(middle, first, 10) || !near(middle, last, 10), qPrintable(describe(middle)));
    }

    void roundedBackground()
    {
        // The box is 200×100 with 20-pixel corners. (1,1) and (198,98) lie outside the rounded
        // corners and keep the page white, while (20,1) is where the straight top edge begins at x
        // = radius.
        const QImage image = render(
            QStringLiteral("<div style=\"height:100px; background:#1e88e5; border-radius:20px\"></div>"));
        QVERIFY(isWhite(image.pixelColor(1, 1)));
        QVERIFY(isWhite(image.pixelColor(198, 98)));
        QVERIFY(near(image.pixelColor(100, 50), QColor(0x1e, 0x88, 0xe5)));
        QVERIFY(near(image.pixelColor(20, 1), QColor(0x1e, 0x88, 0xe5)));
        // A radius larger than the box makes a pill, not a broken shape.
        const QImage pill = render(
            QStringLiteral("<div style=\"height:40px; background:#1e88e5; border-radius:100px\"></div>"));
        QVERIFY(isWhite(pill.pixelColor(1, 1)));
        QVERIFY(near(pill.pixelColor(100, 1), QColor(0x1e, 0x88, 0xe5)));
        // (3,20) lies on the pill's left curve at mid-height, where anti-aliasing needs the wider
        // tolerance of 40.
        QVERIFY(near(pill.pixelColor(3, 20), QColor(0x1e, 0x88, 0xe5), 40));
    }

    void centredButtonLink()
    {
        const QColor blue(0x1e, 0x88, 0xe5);
        // Padding of 14px by 32px around bold text makes the button more than 100 pixels wide and
        // more than 35 high. Its centre must land within 2 pixels of x 150, the middle of the
        // 300-pixel image.
        const QImage image = render(
            QStringLiteral(
                "<div style=\"text-align:center; padding-top:20px\"><a href=\"https://example.com\" "
                "style=\"display:inline-block; background-color:#1E88E5; color:#ffffff; padding:14px "
                "32px; border-radius:6px; text-decoration:none; font-weight:bold\">Get started</a></div>"),
            300, 100);
        snapshot(image, QStringLiteral("html_button"));
        // The tight tolerance of 6 keeps the anti-aliased edges and the blended text out of the
        // button's box.
        const QRect button = boundingBox(image, [&](QColor c) { return near(c, blue, 6); });
        QVERIFY(button.width() > 100 && button.height() > 35);
        QVERIFY2(qAbs(button.center().x() - 150) <= 2, qPrintable(QString::number(button.center().x())));
        QVERIFY(near(image.pixelColor(button.left() + 4, button.center().y()), blue, 6));
        // Rounded: the box's corner pixel is the page's white.
        QVERIFY(isWhite(image.pixelColor(button.topLeft())));
        // Shrinking the search area by 6 on each side leaves out the page white showing through
        // the 6-pixel rounded corners, so only the link's text is found.
        const QRect text = boundingBox(image, isWhite, button.adjusted(6, 6, -6, -6));
        QVERIFY2(text.width() > 40 && text.height() > 8, "no white text on the button");
        QVERIFY(qAbs(text.center().x() - button.center().x()) <= 2);
    }

    void tableCellPadding_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("padding");
        // A yellow cell holding "Text" next to a cyan cell; %1 lets a row append its own padding
        // to both cell styles.
        const QString cells = QStringLiteral("<tr><td style=\"background:#ffcc00%1\">Text</td>"
                                             "<td style=\"background:#00ccff%1\">B</td></tr>");
        QTest::newRow("cellpadding 20")
            << QStringLiteral("<table cellpadding=\"20\" cellspacing=\"0\">%1</table>")
                   .arg(cells.arg(QString()))
            << 20;
        QTest::newRow("cellpadding 0")
            << QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\">%1</table>")
                   .arg(cells.arg(QString()))
            << 0;
        // A padding written on the cell overrides the table's cellpadding, so the ink starts 5
        // pixels in, not 20.
        QTest::newRow("the cell's own padding wins")
            << QStringLiteral("<table cellpadding=\"20\" cellspacing=\"0\">%1</table>")
                   .arg(cells.arg(u"; padding:5px"))
            << 5;
        // The yellow cell belongs to the inner table, so its padding is 12, not the outer table's
        // 3.
        QTest::newRow("a nested table keeps its own")
            << QStringLiteral("<table cellpadding=\"3\" cellspacing=\"0\"><tr><td><table cellpadding=\"12\" "
                              "cellspacing=\"0\">%1</table></td></tr></table>")
                   .arg(cells.arg(QString()))
            << 12;
    }

    void tableCellPadding()
    {
        QFETCH(QString, table);
        QFETCH(int, padding);
        const QImage image = render(table, 300, 120);
        const QRect cell = boundingBox(image, [](QColor c) { return near(c, QColor(0xff, 0xcc, 0x00)); });
        const QRect next = boundingBox(image, [](QColor c) { return near(c, QColor(0x00, 0xcc, 0xff)); });
        QVERIFY(!cell.isEmpty() && !next.isEmpty());
        // Dark ink is looked for only inside the yellow cell, so the "B" in the cyan cell is never
        // counted.
        const QRect text = boundingBox(image, isDark, cell);
        QVERIFY(!text.isEmpty());
        // The glyphs' ink starts a pixel or two inside the advance box.
        QVERIFY2(text.left() - cell.left() >= padding && text.left() - cell.left() <= padding + 3,
                 qPrintable(QString::number(text.left() - cell.left())));
        // The top gets up to 8 pixels of slack because the line box starts above the glyphs' ink.
        QVERIFY2(text.top() - cell.top() >= padding && text.top() - cell.top() <= padding + 8,
                 qPrintable(QString::number(text.top() - cell.top())));
        // With cellspacing 0 the cyan cell starts on the pixel right after the yellow one ends.
        QCOMPARE(next.left(), cell.right() + 1);
    }

    void alignedTables_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("left");
        // A 100-pixel-wide red table, 20 pixels high, placed in each row's wrapper.
        const QString inner =
            QStringLiteral("<table width=\"100\" cellspacing=\"0\" style=\"background:#ff0000\">"
                           "<tr><td style=\"height:20px\"></td></tr></table>");
        // In a 200-pixel render a centred 100-pixel table starts at x 50, a right-aligned one at
        // 100 and a left-aligned one at 0.
        QTest::newRow("centred cell")
            << QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"
                              "<tr><td align=\"center\">%1</td></tr></table>")
                   .arg(inner)
            << 50;
        QTest::newRow("right cell") << QStringLiteral(
                                           "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"
                                           "<tr><td align=\"right\">%1</td></tr></table>")
                                           .arg(inner)
                                    << 100;
        QTest::newRow("centred table")
            << QString(inner).replace(QStringLiteral("<table "), QStringLiteral("<table align=\"center\" "))
            << 50;
        QTest::newRow("centre element") << QStringLiteral("<center>%1</center>").arg(inner) << 50;
        QTest::newRow("left by default") << QStringLiteral("<div>%1</div>").arg(inner) << 0;
    }

    // A table inside a centred cell is centred, as mail clients show it.
    void alignedTables()
    {
        QFETCH(QString, content);
        QFETCH(int, left);
        const QImage image = render(content, 200, 40);
        const QRect red = boundingBox(image, [](QColor c) { return near(c, Qt::red); });
        // The exact width shows the table keeps its 100 pixels, and the left edge may be off by at
        // most one pixel for rounding.
        QCOMPARE(red.width(), 100);
        QVERIFY2(qAbs(red.left() - left) <= 1, qPrintable(QString::number(red.left())));
    }

    void borders()
    {
        // Boxes 10 pixels apart inside a 10-pixel padding: at y 10-57, 68-103 and 114-125.
        const QImage image = render(
            QStringLiteral(
                "<div style=\"padding:10px\"><div style=\"margin-bottom:10px; height:40px; "
                "border-top:4px solid #ff0000; border-right:4px solid #00ff00; border-bottom:4px solid "
                "#0000ff; border-left:4px solid #ffcc00\"></div>"
                "<div style=\"margin-bottom:10px; height:30px; border:3px solid #e53935; "
                "border-radius:8px\"></div>"
                "<div style=\"height:10px; border-top:2px dashed #0000ff\"></div></div>"),
            200, 140);
        snapshot(image, QStringLiteral("html_borders"));
        // The first box spans x 10–189. Its 4-pixel borders are the red rows 10–13, the green
        // columns 186–189, the blue rows 54–57 and the yellow columns 10–13, and the checks sample
        // one pixel of each.
        QVERIFY(near(image.pixelColor(100, 11), Qt::red));
        QVERIFY(near(image.pixelColor(188, 34), Qt::green));
        QVERIFY(near(image.pixelColor(100, 56), Qt::blue));
        QVERIFY(near(image.pixelColor(11, 34), QColor(0xff, 0xcc, 0x00)));
        QVERIFY(isWhite(image.pixelColor(100, 34)));
        // The second box's 3-pixel border starts at y 68, and (10,68) lies in the corner cut away
        // by the 8-pixel radius.
        QVERIFY(near(image.pixelColor(100, 69), QColor(0xe5, 0x39, 0x35)));
        QVERIFY(isWhite(image.pixelColor(10, 68)));
        QVERIFY(isWhite(image.pixelColor(100, 85)));
        // Dashed: blue dashes with gaps along the line.
        int dashes = 0, gaps = 0;
        // Row 114 is the dashed top border of the third box, and row 118 lies inside that box,
        // which must stay white. The scan keeps clear of the 10-pixel padding and the box's ends.
        for (int x = 12; x < 188; ++x) {
            const QColor c = image.pixelColor(x, 114);
            QVERIFY(isWhite(image.pixelColor(x, 118)));
            dashes += near(c, Qt::blue, 30);
            gaps += isWhite(c);
        }
        // More than 30 dash pixels and more than 30 gap pixels among the 176 scanned show a dashed
        // line rather than a solid or missing one.
        QVERIFY2(dashes > 30 && gaps > 30, qPrintable(QStringLiteral("%1 %2").arg(dashes).arg(gaps)));
    }

    void textColour()
    {
        const QColor green(0x43, 0xa0, 0x47);
        const QImage image =
            render(QStringLiteral("<p style=\"color:#43A047; font-size:30px; margin:0\">Hello world</p>"));
        // At 30 pixels, "Hello world" must give a green area more than 60 wide and 15 high.
        const QRect ink = boundingBox(image, [&](QColor c) { return near(c, green, 12); });
        QVERIFY(ink.width() > 60 && ink.height() > 15);
        // Every other pixel lies between white and the colour (anti-aliasing), none of another colour.
        const QRect other =
            boundingBox(image, [](QColor c) { return c.green() < c.red() || c.green() < c.blue(); });
        QVERIFY(other.isEmpty());
    }

    void listMarkers_data()
    {
        QTest::addColumn<QString>("list");
        // Whether any marker must appear before the item.
        QTest::addColumn<bool>("marked");
        // Whether the marker is round (disc or circle), so the corner of its bounding box lies
        // outside the shape.
        QTest::addColumn<bool>("round");
        QTest::newRow("disc") << QStringLiteral("<ul><li>Item</li></ul>") << true << true;
        QTest::newRow("circle") << QStringLiteral("<ul style=\"list-style-type:circle\"><li>Item</li></ul>")
                                << true << true;
        QTest::newRow("square") << QStringLiteral("<ul style=\"list-style-type:square\"><li>Item</li></ul>")
                                << true << false;
        QTest::newRow("decimal") << QStringLiteral("<ol><li>Item</li></ol>") << true << false;
        QTest::newRow("roman") << QStringLiteral(
                                      "<ol style=\"list-style-type:upper-roman\"><li>Item</li></ol>")
                               << true << false;
        QTest::newRow("none") << QStringLiteral("<ul style=\"list-style-type:none\"><li>Item</li></ul>")
                              << false << false;
    }

    void listMarkers()
    {
        QFETCH(QString, list);
        QFETCH(bool, marked);
        QFETCH(bool, round);
        const QImage image =
            render(QStringLiteral("<div style=\"color:#000000\">%1</div>").arg(list), 200, 60);
        snapshot(image, QStringLiteral("html_list_%1").arg(QTest::currentDataTag()));
        // The item's text is searched from x 40 rightwards and the marker in the 40 columns to its
        // left, where any non-white pixel counts.
        const QRect text = boundingBox(image, isDark, QRect(40, 0, 160, 60));
        QVERIFY(!text.isEmpty());
        const QRect marker = boundingBox(
            image, [](QColor c) { return !isWhite(c); }, QRect(0, 0, 40, 60));
        QCOMPARE(!marker.isEmpty(), marked);
        if (!marked)
            return;
        // On the item's line, to the left of its text.
        QVERIFY(marker.top() >= text.top() - 2 && marker.bottom() <= text.bottom() + 2);
        // The corner of a round marker's box is not dark, while a filled square's corner is. A
        // number or numeral must be at least 6 pixels wide.
        if (round)
            QVERIFY(!isDark(image.pixelColor(marker.topLeft())));
        else if (QTest::currentDataTag() == QByteArray("square"))
            QVERIFY(isDark(image.pixelColor(marker.topLeft())));
        else
            QVERIFY2(marker.width() >= 6, "no number before the item");
    }

    // Nothing in a document is fetched or read: a local server sees no request, and a FIFO (which blocks
    // whoever opens it for reading) is never opened.
    void nothingIsLoaded()
    {
        // The server records every request it receives, and the test finally expects none.
        TestHttpServer server;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fifo = dir.filePath(QStringLiteral("image.png"));
        // mkfifo returns 0 on success, and 0600 lets only this user open the FIFO.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString remote = QStringLiteral("http://%1").arg(server.hostAndPort());
        // %1 is the local server, %2 the base directory and %3 the FIFO's path. The document
        // reaches out through a stylesheet link, @import, class and inline url() backgrounds,
        // scripts, remote, file, relative and absolute images, table and cell backgrounds, an
        // iframe, a video poster and a link.
        const QString html =
            QStringLiteral(
                "<html><head><base href=\"file://%2/\"><link rel=\"stylesheet\" href=\"%1/sheet.css\">"
                "<style>@import url(\"%1/import.css\"); .b { background: url(%1/class.png) }</style>"
                "<script src=\"%1/script.js\"></script><script>document.write('x')</script></head>"
                "<body><img src=\"%1/remote.png\" width=\"120\" height=\"40\"><img src=\"file://%3\">"
                "<img src=\"image.png\" width=\"50\"><img src=\"%3\" height=\"20\">"
                "<div class=\"b\" style=\"background-image:url('%1/inline.png'); height:20px\"></div>"
                "<table background=\"%1/table.png\"><tr><td background=\"file://%3\">x</td></tr></table>"
                "<iframe src=\"%1/frame.html\"></iframe><video poster=\"%1/poster.png\"></video>"
                "<a href=\"%1/link\">link</a></body></html>")
                .arg(remote, dir.path(), fifo);
        // A 500-pixel layout scaled by 0.65 fills exactly the 325-pixel width of the preview.
        const QImage preview = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 200));
        QVERIFY(!preview.isNull());
        // Even without loading any image the layout keeps room for the images' given sizes, so the
        // height exceeds the 40 pixels of the remote image alone.
        QVERIFY(HtmlRenderer::documentHeight(html, 300) > 40);
        HtmlView view;
        view.resize(300, 200);
        view.setHtml(html);
        // grab() makes the view paint, and the wait gives any request that might have started time
        // to reach the server before the check.
        view.grab();
        QTest::qWait(300);
        QVERIFY(server.requests().isEmpty());
        // Opening a FIFO for writing without blocking fails with ENXIO when nobody has it open for reading.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        QCOMPARE(fd, -1);
        // errno is read right after the failed open, before another call can change it.
        QCOMPARE(errno, ENXIO);
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("in a paragraph") << QStringLiteral("<p style=\"margin:0\">First<br>Second</p>");
        QTest::newRow("before an element")
            << QStringLiteral("<p style=\"margin:0\">First,<br><b>Second</b></p>");
        QTest::newRow("in a centred cell")
            << QStringLiteral("<table><tr><td align=\"center\">First<br><span "
                              "style=\"color:#000\">Second</span></td></tr></table>");
    }

    void lineBreaks()
    {
        QFETCH(QString, content);
        const QImage image =
            render(QStringLiteral("<div style=\"font-size:16px; line-height:20px\">%1</div>").arg(content));
        const QRect ink = boundingBox(image, isDark);
        QVERIFY2(ink.height() > 30, qPrintable(QString::number(ink.height())));
    }

    void imagesKeepTheirGivenSize()
    {
        // No image is ever loaded, so only the width and height attributes size the boxes. The red
        // 1-pixel border around the 120×40 image must measure 122×42.
        const QImage image = render(QStringLiteral("<img src=\"https://example.com/a.png\" width=\"120\" "
                                                   "height=\"40\" style=\"border:1px solid #ff0000\">"
                                                   "<img src=\"b.png\" width=\"60\"><img src=\"c.png\">"),
                                    200, 80);
        const QRect frame = boundingBox(image, [](QColor c) { return near(c, Qt::red); });
        QCOMPARE(frame.size(), QSize(122, 42));
        // Inside its borders, an empty light box (never the image, never transparent to the page).
        const QColor inside = image.pixelColor(frame.center());
        // Lightness above 200 but not white tells the placeholder fill apart from the page.
        QVERIFY(!isWhite(inside) && inside.lightness() > 200);
    }

    void previewsAreCached()
    {
        const QString html = fixture(QStringLiteral("welcome_email.html"));
        // The output is 325×220 at device pixel ratio 2, which makes an image of 650×440 pixels
        // that carries the ratio.
        const QImage first = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220), 2.0);
        const QImage again = HtmlRenderer::renderPreview(QString(html), 500, 0.65, QSize(325, 220), 2.0);
        // Equal cache keys show that the second call returned the stored image rather than
        // rendering again.
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QCOMPARE(first.size(), QSize(650, 440));
        QCOMPARE(first.devicePixelRatio(), 2.0);
        // A different scale is a different entry in the cache.
        const QImage other = HtmlRenderer::renderPreview(html, 500, 0.5, QSize(325, 220), 2.0);
        QVERIFY(other.cacheKey() != first.cacheKey());
        HtmlRenderer::clearCache();
        const QImage fresh = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220), 2.0);
        QVERIFY(fresh.cacheKey() != first.cacheKey());
        // After clearCache() the image is rendered anew, with a new key but the same pixels.
        QCOMPARE(fresh, first);
    }

    void scaledPreviewOfAnEmail()
    {
        const QString html = fixture(QStringLiteral("welcome_email.html"));
        QVERIFY(!html.isEmpty());
        // The full 600-pixel render is only written as a snapshot and is not checked.
        snapshot(HtmlRenderer::renderDocument(html, 600), QStringLiteral("html_welcome_full"));
        const QImage card = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220), 1.0)
                                .convertToFormat(QImage::Format_RGB32);
        snapshot(card, QStringLiteral("html_welcome_card"));
        // The 500-pixel layout scaled to 65 %: the 500-pixel card fills the preview's width (less the page
        // margins), and its gradient banner is neither black nor missing.
        const QRect banner =
            boundingBox(card, [](QColor c) { return c.blue() > 150 && c.red() < 130 && c.green() < 140; });
        QVERIFY(banner.width() > 250 && banner.height() > 40);
        QVERIFY(banner.right() < 325);
    }

    void viewScrollsAndFollowsItsWidth()
    {
        const QString html = fixture(QStringLiteral("welcome_email.html"));
        HtmlView view;
        view.setDocumentMargin(8);
        view.resize(400, 300);
        view.setHtml(html);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A maximum above 0 means the document at 400 pixels is taller than the 300-pixel
        // viewport.
        QVERIFY(view.verticalScrollBar()->maximum() > 0);
        const QSize wide = view.documentSize();
        view.resize(700, 300);
        // QTRY_VERIFY waits until the document size changes, since the view may lay the document
        // out again only after the resize has been processed.
        QTRY_VERIFY(view.documentSize() != wide);
        const QImage top = view.grab().toImage();
        snapshot(top, QStringLiteral("html_view_top"));
        // Scrolling to the end must change what is painted, which shows the view scrolls its
        // content.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        const QImage bottom = view.grab().toImage();
        snapshot(bottom, QStringLiteral("html_view_bottom"));
        QVERIFY(bottom != top);
    }

    // Each document asks litehtml for more than a preview may take: the span attributes are clamped in the
    // prepared text, the rest is refused before anything is laid out.
    void hostileDocuments_data()
    {
        QTest::addColumn<QString>("html");
        // When this column is non-empty, the prepared text must contain it.
        QTest::addColumn<QString>("prepared"); // a piece of the prepared text (empty: not checked)
        // Whether a preview, a height and a drawable view are expected, or the document is
        // refused.
        QTest::addColumn<bool>("drawn");
        const auto repeat = [](const QString& piece, int times) { return piece.repeated(times); };
        const QString cell = QStringLiteral("<table><tr><td %1>wide</td><td>b</td></tr></table>");
        // A colspan of two billion is cut to 1000 and a rowspan to 65534 in the prepared text, and
        // the table is still drawn.
        QTest::newRow("colspan of two billion")
            << cell.arg(u"colspan=\"2000000000\"") << QStringLiteral("colspan=\"1000\"") << true;
        QTest::newRow("rowspan of two billion")
            << cell.arg(u"rowspan=\"2000000000\"") << QStringLiteral("rowspan=\"65534\"") << true;
        // The unquoted, upper-case form with spaces around "=" is found and clamped as well.
        QTest::newRow("unquoted colspan")
            << cell.arg(u"COLSPAN = 99999999999999") << QStringLiteral("COLSPAN = 1000") << true;
        // A span value that begins with a character reference is replaced by 1 rather than read.
        QTest::newRow("span behind a character reference")
            << cell.arg(u"colspan='&#50;000000000'") << QStringLiteral("colspan='1'") << true;
        // The span on an element that only the style turns into a table cell is clamped too.
        QTest::newRow("span on a cell made by the style")
            << QStringLiteral("<div style=\"display:table-cell\" colspan=\"2000000000\">x</div>")
            << QStringLiteral("colspan=\"1000\"") << true;
        // Nesting this deep is refused: no preview, a height of 0 and a view that does not draw.
        QTest::newRow("twenty thousand nested divs")
            << repeat(QStringLiteral("<div>"), 20000) << QString() << false;
        QTest::newRow("twenty thousand nested inline elements")
            << repeat(QStringLiteral("<b>"), 20000) << QString() << false;
        QTest::newRow("nested tables")
            << repeat(QStringLiteral("<table><tr><td>"), 3000) << QString() << false;
        QTest::newRow("nesting hidden in svg")
            << QStringLiteral("<svg>") + repeat(QStringLiteral("<g>"), 20000) << QString() << false;
        // Exactly kMaxChars letters plus the paragraph tags goes past the limit, so the document
        // is refused.
        QTest::newRow("longer than a preview takes")
            << QStringLiteral("<p>%1</p>").arg(QString(HtmlPreprocessor::kMaxChars, u'a')) << QString()
            << false;
        QTest::newRow("three thousand rows of three thousand cells")
            << QStringLiteral("<table><tr>") + repeat(QStringLiteral("<td>"), 3000) +
                   repeat(QStringLiteral("<tr>"), 3000)
            << QString() << false;
        QTest::newRow("rowspans stacking up")
            << QStringLiteral("<table>") + repeat(QStringLiteral("<tr><td rowspan=1000>x"), 3000) << QString()
            << false;
        QTest::newRow("twenty thousand rows")
            << QStringLiteral("<table>") + repeat(QStringLiteral("<tr><td>x"), 20000) << QString() << false;
        QTest::newRow("a grid made by the style")
            << QStringLiteral("<style>p { display: table-row } i { display: table-cell }</style>"
                              "<div style=\"display:table\"><p>") +
                   repeat(QStringLiteral("<i>x</i>"), 2000) + repeat(QStringLiteral("<p>"), 2000)
            << QString() << false;
        // litehtml lays a table's content out again for each table around it.
        QTest::newRow("sixteen nested tables")
            << repeat(QStringLiteral("<table><tr><td>"), 16) + QStringLiteral("x") << QString() << false;
        const QString words = repeat(QStringLiteral("word "), 2000);
        // The same 2000 words are refused eight tables deep but drawn four deep, following the
        // repeated layout per surrounding table described above.
        QTest::newRow("words eight tables deep")
            << repeat(QStringLiteral("<table><tr><td>"), 8) + words << QString() << false;
        QTest::newRow("words four tables deep")
            << repeat(QStringLiteral("<table><tr><td>"), 4) + words << QString() << true;
        // The unclosed gradients are left as they are in the prepared text, and the paragraph is
        // still drawn.
        QTest::newRow("many unclosed gradients")
            << QStringLiteral("<p style=\"background: ") + repeat(QStringLiteral("linear-gradient("), 15000) +
                   QStringLiteral("\">x</p>")
            << QStringLiteral("linear-gradient(linear-gradient(") << true;
        // Spans within the limits pass through unchanged.
        QTest::newRow("an ordinary table keeps its spans")
            << QStringLiteral("<table><tr><td colspan=\"2\" rowspan=\"3\">x</td></tr></table>")
            << QStringLiteral("<td colspan=\"2\" rowspan=\"3\">") << true;
        QTest::newRow("the welcome e-mail")
            << fixture(QStringLiteral("welcome_email.html")) << QString() << true;
    }

    void hostileDocuments()
    {
        QFETCH(QString, html);
        QFETCH(QString, prepared);
        QFETCH(bool, drawn);
        // The prepared text is checked only for rows that give a piece to look for.
        if (!prepared.isEmpty())
            QVERIFY(QString::fromUtf8(HtmlPreprocessor::prepare(html).utf8).contains(prepared));
        const QImage image = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220));
        // A refused document gives a null preview and a height of 0, and a drawn one gives both.
        QCOMPARE(!image.isNull(), drawn);
        QCOMPARE(HtmlRenderer::documentHeight(html, 500) > 0, drawn);
        // The editor's and the presets' scrolling view, laid out at two widths.
        HtmlView view;
        view.resize(400, 200);
        view.setHtml(html);
        view.grab();
        view.resize(250, 200);
        view.grab();
        QCOMPARE(view.isDrawable(), drawn);
    }

    // The nesting the preprocessor estimates is the parser's for ordinary (also sloppy) mail HTML, so such
    // documents are not refused: ends the parser implies close here too. html is 1, body 2.
    void nestingFollowsTheParser_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("depth");
        // Each <p> closes the one left open and </div> closes the p inside it, so the deepest
        // element is html 1, body 2, div 3, p 4.
        QTest::newRow("paragraphs left open") << QStringLiteral("<p>a<p>b<div><p>c</div><p>d") << 4;
        QTest::newRow("list items left open")
            << QStringLiteral("<ul><li>a<li>b<li><ul><li>c</ul><li>d</ul>") << 6;
        QTest::newRow("cells and rows left open")
            << QStringLiteral("<table><tr><td>a<td>b<tr><td><p>c<td>d</table><p>e") << 7;
        // Each table adds table, tbody, tr and td, four levels: 2 + 3 × 4 = 14.
        QTest::newRow("tables in cells")
            << QStringLiteral("<table><td><table><td><table><td>x</table></table></table>") << 14;
        // <h2> closes the open <h1>, and each option closes the one before, so the deepest level
        // is option at 4.
        QTest::newRow("headings and options")
            << QStringLiteral("<h1>a<h2>b</h1><select><option>a<option>b</select>") << 4;
        QTest::newRow("formatting left open") << QStringLiteral("<font><b><i>a</font></b></i><p>b") << 5;
        QTest::newRow("the welcome e-mail") << fixture(QStringLiteral("welcome_email.html")) << 15;
    }

    void nestingFollowsTheParser()
    {
        QFETCH(QString, html);
        QFETCH(int, depth);
        QCOMPARE(HtmlPreprocessor::prepare(html).nesting, depth);
    }

    // Only the first distinct cellpadding values get a style rule each (litehtml matches every rule against
    // every element); the values themselves are clamped.
    void cellPaddingValuesAreBounded()
    {
        QString html;
        // 2000 tables, each with a different cellpadding from 0 to 1999.
        for (int padding = 0; padding < 2000; ++padding)
            html += QStringLiteral("<table cellpadding=\"%1\"><tr><td>x</td></tr></table>").arg(padding);
        const HtmlPreprocessor::Result result = HtmlPreprocessor::prepare(html);
        // Only kMaxCellPaddings distinct values get their own style rule.
        QCOMPARE(result.cellPaddings.size(), HtmlPreprocessor::kMaxCellPaddings);
        QVERIFY(QString::fromUtf8(result.utf8).contains(QStringLiteral("cellpadding=\"100\"")));
        // The text still holds cellpadding="100", while the largest value, 1999, no longer
        // appears.
        QVERIFY(!QString::fromUtf8(result.utf8).contains(QStringLiteral("cellpadding=\"1999\"")));
    }

    void gradientText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("angle") << QStringLiteral("135deg, #667eea 0%, #764ba2 100%") << true;
        QTest::newRow("turn") << QStringLiteral("0.25turn, red, blue") << true;
        QTest::newRow("sides") << QStringLiteral("to top left, rgba(0,0,0,0.5), transparent") << true;
        QTest::newRow("pixel stops") << QStringLiteral("to right, red 10px, blue 90px") << true;
        QTest::newRow("hsl") << QStringLiteral("hsl(200, 50%, 50%), hsla(10, 40%, 40%, 0.5)") << true;
        // A gradient needs at least two colour stops.
        QTest::newRow("one stop") << QStringLiteral("to right, red") << false;
        QTest::newRow("unknown colour") << QStringLiteral("to right, nocolour, blue") << false;
        // Only the units in the valid rows (percent and px) are read; any other unit makes the
        // whole gradient invalid.
        QTest::newRow("unknown unit") << QStringLiteral("to right, red 10em, blue") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void gradientText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CssGradient::parse(text).has_value(), valid);
    }

    void colourText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("#rgb") << QStringLiteral("#f80") << QColor(0xff, 0x88, 0x00);
        QTest::newRow("#rrggbb") << QStringLiteral("#1E88E5") << QColor(0x1e, 0x88, 0xe5);
        QTest::newRow("#rrggbbaa") << QStringLiteral("#1e88e580") << QColor(0x1e, 0x88, 0xe5, 0x80);
        QTest::newRow("rgb") << QStringLiteral("rgb(1, 2, 3)") << QColor(1, 2, 3);
        // An alpha of 0.5 is 127.5 on the 0–255 scale, hence 128 and the comparison of alpha
        // within 1.
        QTest::newRow("rgba") << QStringLiteral("rgba(10,20,30,0.5)") << QColor(10, 20, 30, 128);
        // 100 % maps to 255 and 50 % to 128, so the percentages must be rounded to match exactly.
        QTest::newRow("percentages") << QStringLiteral("rgb(100%, 0%, 50%)") << QColor(255, 0, 128);
        QTest::newRow("space form") << QStringLiteral("rgb(1 2 3 / 50%)") << QColor(1, 2, 3, 128);
        QTest::newRow("hsl") << QStringLiteral("hsl(120, 100%, 50%)") << QColor(0, 255, 0);
        QTest::newRow("name") << QStringLiteral("White") << QColor(Qt::white);
        QTest::newRow("transparent") << QStringLiteral("transparent") << QColor(0, 0, 0, 0);
        // An invalid QColor in this column means parseColor must return no value.
        QTest::newRow("short hex") << QStringLiteral("#ab") << QColor();
        QTest::newRow("unknown name") << QStringLiteral("notacolour") << QColor();
        QTest::newRow("two channels") << QStringLiteral("rgb(1, 2)") << QColor();
        QTest::newRow("url") << QStringLiteral("url(x)") << QColor();
    }

    void colourText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const auto colour = CssGradient::parseColor(text);
        QCOMPARE(colour.has_value(), expected.isValid());
        if (colour) {
            // rgb() compares the three channels exactly and leaves alpha to the separate check
            // below.
            QCOMPARE(colour->rgb(), expected.rgb());
            QVERIFY(qAbs(colour->alpha() - expected.alpha()) <= 1);
        }
    }

    void preprocessing_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<int>("gradients");
        // In the shorthand, a gradient becomes url(tavri-gradient:N) followed by its first stop as
        // a fallback colour.
        QTest::newRow("shorthand") << QStringLiteral("<p style=\"background: linear-gradient(red, blue)\">")
                                   << QStringLiteral(
                                          "<p style=\"background: url(tavri-gradient:0) #ff0000\">")
                                   << 1;
        // background-image gets only the url, with no fallback colour.
        QTest::newRow("image") << QStringLiteral(
                                      "<p style=\"background-image:linear-gradient(red,blue);x:y\">")
                               << QStringLiteral("<p style=\"background-image:url(tavri-gradient:0);x:y\">")
                               << 1;
        // Indices count up in the order the gradients appear, and the prefixed form is rewritten
        // as well.
        QTest::newRow("two") << QStringLiteral("a{background:linear-gradient(red,blue)}b{background-image:"
                                               "-webkit-linear-gradient(top,red,blue)}")
                             << QStringLiteral(
                                    "a{background:url(tavri-gradient:0) #ff0000}b{background-image:"
                                    "url(tavri-gradient:1)}")
                             << 2;
        // A radial gradient gets no gradient entry and becomes its first colour.
        QTest::newRow("radial as its first colour")
            << QStringLiteral("<p style=\"background: radial-gradient(circle, #00ff00, blue)\">")
            << QStringLiteral("<p style=\"background: #00ff00\">") << 0;
        // Text outside a background declaration is left untouched.
        QTest::newRow("not a background")
            << QStringLiteral("<p>Use linear-gradient(red, blue) in CSS</p>")
            << QStringLiteral("<p>Use linear-gradient(red, blue) in CSS</p>") << 0;
        // An unclosed gradient is left as it is and adds no entry.
        QTest::newRow("unclosed") << QStringLiteral("<p style=\"background: linear-gradient(red, blue\">")
                                  << QStringLiteral("<p style=\"background: linear-gradient(red, blue\">")
                                  << 0;
        QTest::newRow("unreadable becomes transparent")
            << QStringLiteral("<p style=\"background: linear-gradient(to nowhere)\">")
            << QStringLiteral("<p style=\"background: transparent\">") << 0;
    }

    void preprocessing()
    {
        QFETCH(QString, html);
        QFETCH(QString, prepared);
        QFETCH(int, gradients);
        const HtmlPreprocessor::Result result = HtmlPreprocessor::prepare(html);
        QCOMPARE(QString::fromUtf8(result.utf8), prepared);
        QCOMPARE(result.gradients.size(), gradients);
        // gradientIndex accepts only the exact "tavri-gradient:" form followed by a number.
        // Anything after the number or before the scheme gives -1.
        QCOMPARE(HtmlPreprocessor::gradientIndex("tavri-gradient:1"), 1);
        QCOMPARE(HtmlPreprocessor::gradientIndex("tavri-gradient:1x"), -1);
        QCOMPARE(HtmlPreprocessor::gradientIndex("http://x/tavri-gradient:1"), -1);
    }
};

QTEST_MAIN(TestHtmlRenderer)
#include "tst_html_renderer.moc"
