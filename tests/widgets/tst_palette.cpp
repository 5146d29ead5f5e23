// Style sheets name their colours as "@name" tokens that Palette::sheet fills in: every token written in the
// sources resolves (a misspelt or forgotten one would leave the rule invalid and the widget unstyled), and
// the application style sheet and the brand gradient come out with no token left.
#include "widgets/app_style.h"
#include "widgets/brand.h"
#include "widgets/palette.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// "@name" where a style sheet writes a value (after a space, a colon, a comma or a bracket); an e-mail
// address has a letter before its "@".
const QRegularExpression kToken(QStringLiteral("(?<=[\\s:,(\"])@([a-z][A-Za-z]*)\\b"));
} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void fillsTokens_data();
    void fillsTokens();
    void everyTokenInTheSourcesResolves();
    void appStyleAndBrandHaveNoTokenLeft();
};

void TestPalette::fillsTokens_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("filled");
    QTest::newRow("one") << QStringLiteral("color: @text;") << QStringLiteral("color: #212121;");
    // A longer name that starts with a shorter one is not cut.
    QTest::newRow("prefix") << QStringLiteral("background: @darkBlueHover; color: @darkBlue;")
                            << QStringLiteral("background: #1565c0; color: #0d47a1;");
    QTest::newRow("unknown stays") << QStringLiteral("color: @noSuchColour;")
                                   << QStringLiteral("color: @noSuchColour;");
    QTest::newRow("no token") << QStringLiteral("#box { border: none; }")
                              << QStringLiteral("#box { border: none; }");
}

void TestPalette::fillsTokens()
{
    QFETCH(QString, sheet);
    QFETCH(QString, filled);
    QCOMPARE(Palette::sheet(sheet).toLower(), filled.toLower());
}

void TestPalette::everyTokenInTheSourcesResolves()
{
    const QString sources = QStringLiteral(TAVRI_TEST_DATA_DIR "/../../src");
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qss")},
                       QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    QStringList unresolved;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : kToken.globalMatch(text)) {
            const QString token = match.captured(0);
            if (token == QStringLiteral("@brandGradient"))
                continue; // the application style sheet's gradient, filled by AppStyle
            ++seen;
            if (Palette::sheet(token) == token)
                unresolved.append(QDir(sources).relativeFilePath(path) + u' ' + token);
        }
    }
    QVERIFY(seen > 0);
    QCOMPARE(unresolved.join(u", "), QString());
}

void TestPalette::appStyleAndBrandHaveNoTokenLeft()
{
    const QString app = AppStyle::sheet();
    QVERIFY(app.contains(QStringLiteral("QPushButton[primary=\"true\"]")));
    QVERIFY2(!app.contains(u'@'), qPrintable(app));
    QVERIFY2(!Brand::gradientCss().contains(u'@'), qPrintable(Brand::gradientCss()));
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
