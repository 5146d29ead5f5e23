// Shift+F10 opens the context menu of the widget the key goes to, like the Menu key: one keyboard
// context-menu event, and nothing for other F10 chords.
#include "widgets/context_menu_key.h"

#include <QContextMenuEvent>
#include <QTest>
#include <QWidget>

namespace {
class MenuTarget : public QWidget
{
public:
    QList<QContextMenuEvent::Reason> reasons;
    int f10Seen = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { reasons.append(event->reason()); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F10)
            ++f10Seen;
        QWidget::keyPressEvent(event);
    }
};
} // namespace

class TestContextMenuKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ContextMenuKey::install();
        ContextMenuKey::install(); // a second install changes nothing
    }

    void chords_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Shift+F10") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("F10") << Qt::KeyboardModifiers(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Shift+F10")
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("Alt+F10") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    void chords()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        MenuTarget target;
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QTest::keyClick(&target, Qt::Key_F10, modifiers);
        QCOMPARE(target.reasons.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(target.reasons.first(), QContextMenuEvent::Keyboard);
        // The chord that opens the menu is used up; the others reach the widget.
        QCOMPARE(target.f10Seen, opens ? 0 : 1);
    }

    void aCustomMenuPolicyIsHonoured()
    {
        QWidget target;
        target.setContextMenuPolicy(Qt::CustomContextMenu);
        int requests = 0;
        connect(&target, &QWidget::customContextMenuRequested, this, [&] { ++requests; });
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QTest::keyClick(&target, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(requests, 1);
    }
};

QTEST_MAIN(TestContextMenuKey)
#include "tst_context_menu_key.moc"
