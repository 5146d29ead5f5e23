// The gateway's covering layer and the keyboard focus: while it shows it holds the focus (Tab included);
// when it hides the focus goes back to the control that had it, or to the first control of the covered area
// when that one has gone, is hidden or is disabled; never to the hidden layer.
#include "views/gateway/loading_overlay.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestLoadingOverlay : public QObject
{
    Q_OBJECT

private slots:
    void focusAfterHiding_data();
    void focusAfterHiding();
    void layerWithoutControlsUnderIt();
};

void TestLoadingOverlay::focusAfterHiding_data()
{
    QTest::addColumn<QString>("focused"); // the control with the focus when the layer shows
    QTest::addColumn<QString>("change");  // what happens to it meanwhile: none, deleted, hidden, disabled
    QTest::addColumn<QString>("expected");

    QTest::newRow("back to the focused control") << "second"
                                                 << "none"
                                                 << "second";
    QTest::newRow("back to the first control") << "first"
                                               << "none"
                                               << "first";
    QTest::newRow("focused control deleted") << "third"
                                             << "deleted"
                                             << "first";
    QTest::newRow("focused control hidden") << "third"
                                            << "hidden"
                                            << "first";
    QTest::newRow("focused control disabled") << "second"
                                              << "disabled"
                                              << "first";
    QTest::newRow("focus outside the covered area") << "outside"
                                                    << "none"
                                                    << "first";
}

void TestLoadingOverlay::focusAfterHiding()
{
    QFETCH(QString, focused);
    QFETCH(QString, change);
    QFETCH(QString, expected);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QPushButton(QStringLiteral("Outside"), &window);
    outside->setObjectName(QStringLiteral("outside"));
    layout->addWidget(outside);
    auto* covered = new QWidget(&window);
    auto* coveredLayout = new QVBoxLayout(covered);
    for (const char* name : {"first", "second", "third"}) {
        auto* button = new QPushButton(QLatin1String(name), covered);
        button->setObjectName(QLatin1String(name));
        coveredLayout->addWidget(button);
    }
    layout->addWidget(covered);
    auto* overlay = new LoadingOverlay(covered);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QPointer<QWidget> start = window.findChild<QWidget*>(focused);
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start.data());

    overlay->show();
    QCOMPARE(QApplication::focusWidget(), overlay);
    // Tab does not leave the layer for a control under it.
    QTest::keyClick(overlay, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), overlay);

    if (change == QLatin1String("deleted"))
        delete start;
    else if (change == QLatin1String("hidden"))
        start->hide();
    else if (change == QLatin1String("disabled"))
        start->setEnabled(false);

    overlay->hide();
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    QVERIFY(QApplication::focusWidget()->isVisible());
    // And Tab moves on from there as usual.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != overlay);
}

void TestLoadingOverlay::layerWithoutControlsUnderIt()
{
    QWidget window;
    auto* covered = new QWidget(&window);
    covered->resize(200, 200);
    auto* overlay = new LoadingOverlay(covered);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    overlay->show();
    QCOMPARE(QApplication::focusWidget(), overlay);
    overlay->hide();
    QVERIFY(QApplication::focusWidget() != overlay);
    QVERIFY(!window.focusWidget() || window.focusWidget()->isVisible());
}

QTEST_MAIN(TestLoadingOverlay)
#include "tst_loading_overlay.moc"
