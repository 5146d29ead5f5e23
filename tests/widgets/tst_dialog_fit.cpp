// A dialog kept on screen by DialogFit: it grows when its content arrives after it opened, is centred on
// the window again, never reaches past the window, and above the window's height its body scrolls while
// the buttons stay visible. Over both ways a dialog's layout may size it.
#include "widgets/dialog_fit.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// With TAVRI_SNAPSHOT_DIR set, the test also writes what the dialogs look like.
void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A title, a body that starts as one line (the data is loading) and a row of buttons.
struct GrowingDialog
{
    QDialog* dialog;
    QWidget* body;
    QPushButton* ok;

    GrowingDialog(QWidget* parent, QLayout::SizeConstraint constraint)
        : dialog(new QDialog(parent)), body(new QWidget), ok(new QPushButton(QStringLiteral("OK"), dialog))
    {
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->addWidget(new QLabel(QStringLiteral("Loading..."), body));
        auto* layout = new QVBoxLayout(dialog);
        layout->setSizeConstraint(constraint);
        layout->addWidget(new QLabel(QStringLiteral("Title"), dialog));
        layout->addWidget(DialogFit::install(dialog, body));
        layout->addWidget(ok);
        dialog->setFixedWidth(360);
    }

    // The data arrived: one field per line.
    void load(int lines)
    {
        for (int i = 0; i < lines; ++i)
            body->layout()->addWidget(new QLineEdit(QStringLiteral("Field %1").arg(i), body));
    }
};
} // namespace

class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void growingDialogStaysInsideTheWindow_data();
    void growingDialogStaysInsideTheWindow();
};

void TestDialogFit::growingDialogStaysInsideTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("fixedSizeLayout");
    QTest::addColumn<bool>("scrolls");

    for (const bool fixed : {false, true}) {
        const char* kind = fixed ? "fixed-size layout" : "default layout";
        QTest::newRow(qPrintable(QStringLiteral("%1, fits in 1280x800").arg(kind)))
            << QSize(1280, 800) << 8 << fixed << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, taller than 800x600").arg(kind)))
            << QSize(800, 600) << 30 << fixed << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, taller than the minimum window").arg(kind)))
            << QSize(480, 560) << 30 << fixed << true;
    }
}

void TestDialogFit::growingDialogStaysInsideTheWindow()
{
    QFETCH(QSize, windowSize);
    QFETCH(int, lines);
    QFETCH(bool, fixedSizeLayout);
    QFETCH(bool, scrolls);

    auto window = std::make_unique<QWidget>();
    window->setGeometry(QRect(QPoint(100, 80), windowSize));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    GrowingDialog grown(window.get(),
                        fixedSizeLayout ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    grown.dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(grown.dialog));
    const int loadingHeight = grown.dialog->height();

    grown.load(lines);
    QTRY_VERIFY(grown.dialog->height() > loadingHeight);
    QTest::qWait(50); // let every queued fit run

    const QRect area = window->geometry().adjusted(DialogFit::kMargin, DialogFit::kMargin,
                                                   -DialogFit::kMargin, -DialogFit::kMargin);
    const QRect placed = grown.dialog->frameGeometry();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    // Centred on the window again after growing.
    QVERIFY(qAbs(placed.center().x() - window->geometry().center().x()) <= 1);
    QVERIFY(qAbs(placed.center().y() - window->geometry().center().y()) <= 1);
    // The buttons stay inside the dialog; the body scrolls only when the window is too low for it.
    const QRect ok(grown.ok->mapTo(grown.dialog, QPoint(0, 0)), grown.ok->size());
    QVERIFY(grown.dialog->rect().contains(ok));
    auto* scroll = grown.dialog->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
    QVERIFY(scroll);
    QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    if (!scrolls)
        QCOMPARE(scroll->viewport()->height(), grown.body->sizeHint().height());
    saveSnapshot(grown.dialog,
                 QStringLiteral("dialog_fit_%1x%2_%3")
                     .arg(windowSize.width())
                     .arg(windowSize.height())
                     .arg(fixedSizeLayout ? QStringLiteral("fixed") : QStringLiteral("default")));
}

QTEST_MAIN(TestDialogFit)
#include "tst_dialog_fit.moc"
