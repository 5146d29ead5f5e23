// The system clipboard of the desktop (here the offscreen platform's): a secret goes with the hint clipboard
// managers honour, and clearing at the end of a session removes it only while it is still what the
// clipboard holds.
#include "core/platform/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class TestDesktopClipboard : public QObject
{
    Q_OBJECT

    static QByteArray hint()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(DesktopClipboard::kSecretHintType)) : QByteArray();
    }

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void aSecretIsMarked()
    {
        DesktopClipboard clipboard;
        clipboard.setSecret(QStringLiteral("whk_0123"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("whk_0123"));
        QCOMPARE(hint(), QByteArray("secret"));
        clipboard.setText(QStringLiteral("a short link"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a short link"));
        QCOMPARE(hint(), QByteArray());
    }

    void clearingRemovesOnlyTheSecretStillThere_data()
    {
        QTest::addColumn<QString>("after");    // what happens after the secret was copied
        QTest::addColumn<QString>("expected"); // what the clipboard holds once cleared

        QTest::newRow("untouched") << QString() << QString();
        QTest::newRow("the user copied other text") << "elsewhere"
                                                    << "elsewhere";
        QTest::newRow("the app copied plain text") << "app text"
                                                   << "app text";
        QTest::newRow("a second secret") << "second secret" << QString();
        QTest::newRow("the same text, copied elsewhere") << "same text elsewhere"
                                                         << "gw_key";
    }

    void clearingRemovesOnlyTheSecretStillThere()
    {
        QFETCH(QString, after);
        QFETCH(QString, expected);
        DesktopClipboard clipboard;
        clipboard.setSecret(QStringLiteral("gw_key"));
        if (after == QLatin1String("elsewhere"))
            QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
        else if (after == QLatin1String("app text"))
            clipboard.setText(QStringLiteral("app text"));
        else if (after == QLatin1String("second secret"))
            clipboard.setSecret(QStringLiteral("whk_other"));
        else if (after == QLatin1String("same text elsewhere"))
            QGuiApplication::clipboard()->setText(QStringLiteral("gw_key"));
        clipboard.clearSecret();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Once is enough: a later clear leaves whatever is copied next alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("gw_key"));
        clipboard.clearSecret();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("gw_key"));
    }
};

QTEST_MAIN(TestDesktopClipboard)
#include "tst_desktop_clipboard.moc"
