#include "widgets/html_renderer.h"
#include "widgets/html_view.h"

#include <QFile>
#include <QtTest>

namespace {
QString fixture(const QString& name)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/html/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
void snapshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        image.save(dir + u'/' + name + QStringLiteral(".png"));
}
} // namespace

class TestHtmlRenderer : public QObject
{
    Q_OBJECT
private slots:
    void snapshotWelcome()
    {
        const QString html = fixture(QStringLiteral("welcome_email.html"));
        QVERIFY(!html.isEmpty());
        const QImage full = HtmlRenderer::renderDocument(html, 600);
        snapshot(full, QStringLiteral("html_welcome_full"));
        const QImage card = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220), 2.0);
        snapshot(card, QStringLiteral("html_welcome_card"));
    }
};

QTEST_MAIN(TestHtmlRenderer)
#include "tst_html_renderer.moc"
