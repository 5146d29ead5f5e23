// Renders the application's SVG icon to the PNG sizes of the icon theme at build time.
// Usage: render_icon <icon.svg> <out-dir> <size>...   writes <out-dir>/<size>x<size>.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Offscreen so the renderer runs at build time without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // At least one size is required; usage errors exit with 2, read or write failures with 1.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <out-dir> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // The result is not checked; a directory that cannot be made shows up as a failed save below.
    QDir().mkpath(args[2]);
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int size = args[i].toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // Cleared to transparent so uncovered pixels are not left uninitialised.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Draws the whole SVG scaled to the square image.
        renderer.render(&painter);
        painter.end();
        // Size 48 into "out" gives "out/48x48.png".
        const QString path = QStringLiteral("%1/%2x%2.png").arg(args[2]).arg(size);
        // Stops at the first failed write; images already saved stay.
        if (!image.save(path)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
