// The application style sheet reaches every dialog: a dialog's scroll bar is a grey handle on a light track
// (the platform draws a white handle that reads as an empty track), a ticked check box is the palette's blue,
// and a drop-down's list is white with the palette's light blue under the pointer.
#include "widgets/app_style.h"
#include "widgets/palette.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The colour at point of what widget paints.
QColor colourAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point * widget->devicePixelRatioF());
}
} // namespace

class TestAppStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scrollBarIsAGreyHandleOnALightTrack();
    void tickedCheckBoxIsBlue();
    void dropDownListFollowsThePalette();

private:
    std::unique_ptr<QWidget> m_root;
    QDialog* m_dialog = nullptr;
};

void TestAppStyle::init()
{
    // As the application root applies it; dialogs take it from their parent.
    m_root = std::make_unique<QWidget>();
    m_root->setStyleSheet(AppStyle::sheet());
    m_root->resize(600, 400);
    m_root->show();
    m_dialog = new QDialog(m_root.get());
    new QVBoxLayout(m_dialog);
    m_dialog->resize(300, 200);
}

void TestAppStyle::cleanup()
{
    m_root.reset();
}

void TestAppStyle::scrollBarIsAGreyHandleOnALightTrack()
{
    auto* edit = new QPlainTextEdit(m_dialog);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit->setPlainText(lines.join(u'\n'));
    m_dialog->layout()->addWidget(edit);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QScrollBar* bar = edit->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    bar->setValue(0);
    // The handle sits at the top, the track runs below it.
    QCOMPARE(colourAt(bar, QPoint(bar->width() / 2, 12)), Palette::kTrackGrey);
    QCOMPARE(colourAt(bar, QPoint(bar->width() / 2, bar->height() - 12)), Palette::kHeaderGrey);
}

void TestAppStyle::tickedCheckBoxIsBlue()
{
    auto* box = new QCheckBox(QStringLiteral("Select All"), m_dialog);
    box->setChecked(true);
    m_dialog->layout()->addWidget(box);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QVERIFY(indicator.width() >= 16);
    // Inside the rounded corner, clear of the check mark (which runs from the left middle to the top right).
    QCOMPARE(colourAt(box, indicator.topLeft() + QPoint(5, 5)), Palette::kBlue);
    box->setChecked(false);
    QCOMPARE(colourAt(box, indicator.center()), QColor(Qt::white));
}

void TestAppStyle::dropDownListFollowsThePalette()
{
    auto* combo = new QComboBox(m_dialog);
    combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    m_dialog->layout()->addWidget(combo);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The row under the pointer or the keyboard is the palette's light blue with dark blue text.
    QCOMPARE(list->palette().color(QPalette::Highlight), Palette::kLightBlue);
    QCOMPARE(list->palette().color(QPalette::HighlightedText), Palette::kDarkBlue);
    QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::white));
    combo->hidePopup();
}

QTEST_MAIN(TestAppStyle)
#include "tst_app_style.moc"
