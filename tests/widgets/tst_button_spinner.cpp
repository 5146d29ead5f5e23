// The progress indicator a button shows while its work runs: it turns, and the button gets its own icon back.
#include "widgets/button_spinner.h"
#include "widgets/icons.h"

#include <QPushButton>
#include <QTest>

// Each test gives a fresh button a white "send" icon and compares QIcon cache keys. A key other
// than the button's own icon key means a spinner frame is showing, and the same key as the own
// icon means the icon was given back.
class TestButtonSpinner : public QObject
{
    Q_OBJECT

private slots:
    void turnsWhileRunningAndGivesTheIconBack_data();
    void turnsWhileRunningAndGivesTheIconBack();
    void aSecondStartKeepsTheButtonsIcon();
    void stoppingWhatNeverRanLeavesTheIconAlone();
};

// The turning test runs once for each Gap value, so the icon must be saved and restored the same
// way with or without the gap before the label.
void TestButtonSpinner::turnsWhileRunningAndGivesTheIconBack_data()
{
    QTest::addColumn<ButtonSpinner::Gap>("gap");
    QTest::newRow("no gap") << ButtonSpinner::Gap::None;
    QTest::newRow("gap before the label") << ButtonSpinner::Gap::BeforeLabel;
}

void TestButtonSpinner::turnsWhileRunningAndGivesTheIconBack()
{
    QFETCH(ButtonSpinner::Gap, gap);
    QPushButton button(QStringLiteral("Send"));
    const QIcon own = Icons::icon(QStringLiteral("send"), Qt::white);
    button.setIcon(own);
    auto* spinner = new ButtonSpinner(&button, Qt::white, 16, gap);

    spinner->setRunning(true);
    QVERIFY(spinner->isRunning());
    // Right after start the icon must already be a frame, not the saved icon. Keeping this first
    // key lets the QTRY below see the timer swap in a different frame.
    const qint64 firstFrame = button.icon().cacheKey();
    QVERIFY(firstFrame != own.cacheKey());
    QTRY_VERIFY(button.icon().cacheKey() != firstFrame); // the next frame replaced it

    spinner->setRunning(false);
    QVERIFY(!spinner->isRunning());
    QCOMPARE(button.icon().cacheKey(), own.cacheKey());
    const qint64 restored = button.icon().cacheKey();
    // Waits 240 ms. If the frame timer were still running, the key would change again, as it did
    // when running.
    QTest::qWait(3 * 80);
    QCOMPARE(button.icon().cacheKey(), restored); // stopped: no frame arrives any more
}

void TestButtonSpinner::aSecondStartKeepsTheButtonsIcon()
{
    QPushButton button(QStringLiteral("Generate"));
    const QIcon own = Icons::icon(QStringLiteral("send"), Qt::white);
    button.setIcon(own);
    auto* spinner = new ButtonSpinner(&button, Qt::white, 16);
    spinner->setRunning(true);
    // On the second start the button already shows a frame. If that frame were saved as the icon
    // to restore, the stop below would leave a spinner frame on the button.
    spinner->setRunning(true); // must not take a spinner frame for the button's icon
    spinner->setRunning(false);
    QCOMPARE(button.icon().cacheKey(), own.cacheKey());
}

void TestButtonSpinner::stoppingWhatNeverRanLeavesTheIconAlone()
{
    QPushButton button(QStringLiteral("Send"));
    const QIcon own = Icons::icon(QStringLiteral("send"), Qt::white);
    button.setIcon(own);
    auto* spinner = new ButtonSpinner(&button, Qt::white, 16);
    // Nothing was saved because setRunning(true) never ran. Stopping must not write anything over
    // the button's icon.
    spinner->setRunning(false);
    QCOMPARE(button.icon().cacheKey(), own.cacheKey());
}

QTEST_MAIN(TestButtonSpinner)
#include "tst_button_spinner.moc"
