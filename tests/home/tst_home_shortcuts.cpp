/*
 * Checks the home shell's keyboard shortcuts; init signs in a new premium account before every
 * test, so each test starts on the dashboard with the window active. press sends a key to the
 * focused widget, or to the window when nothing has focus, and openDialog finds a visible dialog
 * of the window. The tests cover Ctrl with a digit choosing a menu entry, Ctrl+N opening the
 * current screen's add dialog, Ctrl+F focusing its search field, F5 rebuilding the screen and F1
 * opening the sheet that lists the keys, as well as the accessible descriptions that name each
 * key.
 */
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/keyboard_shortcuts_dialog.h"
#include "views/home/menu_item.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

using namespace std::chrono_literals;

namespace {
QString className(const QWidget* widget)
{
    // Empty for null, so a compare against a missing content fails instead of dereferencing null.
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

QString description(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // Empty when the widget has no accessibility interface.
    return face ? face->text(QAccessible::Description) : QString();
}
} // namespace

// The home shell's keys, each named in its control's tooltip, and the sheet that lists them.
class TestHomeShortcuts : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    HomeScreen* m_home = nullptr;

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Ctrl is the default modifier; the F1 and F5 tests pass NoModifier.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_app->window();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    QDialog* openDialog() const
    {
        // The first visible one; null when no dialog is showing.
        for (QDialog* dialog : m_app->window()->findChildren<QDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        const SimProcess::Account account = m_sim->createAccount(SimProcess::Premium);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        m_app->submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        m_home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
        QVERIFY(m_home);
        // Qt matches window shortcuts only in the active window, so the window is activated before
        // any key is pressed.
        m_app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    void cleanup()
    {
        m_app.reset();
        m_machine.reset();
    }

    void ctrlAndADigitOpensThatEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Ctrl+2") << int(Qt::Key_2) << "GatewayDashboardScreen";
        QTest::newRow("Ctrl+4") << int(Qt::Key_4) << "ClientsScreen";
        QTest::newRow("Ctrl+8") << int(Qt::Key_8) << "MailboxScreen";
    }

    void ctrlAndADigitOpensThatEntry()
    {
        QFETCH(int, key);
        QFETCH(QString, screen);
        press(key);
        QTRY_COMPARE(className(m_home->content()), screen);
        // The entry names its key, as plain text for assistive technology too.
        const int index = key - Qt::Key_1;
        MenuItem* item = m_home->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"))->entries().at(index);
        const QString expected = item->text() + QStringLiteral(" (Ctrl+%1)").arg(index + 1);
        QCOMPARE(description(item), expected);
        QVERIFY(item->toolTip().contains(expected));
    }

    void ctrlNStartsAddingWhereTheScreenAddsThings_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("clients") << int(Qt::Key_4) << "addClientButton"
                                 << "Add Client (Ctrl+N)";
        QTest::newRow("templates") << int(Qt::Key_5) << "addTemplateButton"
                                   << "Add Template (Ctrl+N)";
        QTest::newRow("campaigns") << int(Qt::Key_6) << "addCampaignButton"
                                   << "Add Campaign (Ctrl+N)";
        QTest::newRow("short URLs") << int(Qt::Key_7) << "createShortUrlButton"
                                    << "Create Short URL (Ctrl+N)";
        QTest::newRow("mailbox") << int(Qt::Key_8) << "composeButton"
                                 << "Compose (Ctrl+N)";
    }

    void ctrlNStartsAddingWhereTheScreenAddsThings()
    {
        QFETCH(int, entry);
        QFETCH(QString, button);
        QFETCH(QString, name);
        // Reaches the screen by its Ctrl+digit key first.
        press(entry);
        QAbstractButton* add = nullptr;
        // Ctrl+N is pressed only once the add button exists, is shown and is enabled.
        QTRY_VERIFY((add = m_home->content()->findChild<QAbstractButton*>(button)) && add->isVisible() &&
                    add->isEnabled());
        QCOMPARE(description(add), name);
        press(Qt::Key_N);
        QTRY_VERIFY(openDialog());
        // The dialog Ctrl+N opened is dismissed with reject.
        openDialog()->reject();
    }

    void ctrlNOnTheDashboardDoesNothing()
    {
        // init leaves the dashboard shown, which has no add action, and 50 ms later no dialog may
        // be open.
        press(Qt::Key_N);
        QTest::qWait(50);
        QVERIFY(!openDialog());
    }

    void ctrlFGoesToTheSearchField_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("field");
        QTest::newRow("clients") << int(Qt::Key_4) << "clientSearchField";
        QTest::newRow("templates") << int(Qt::Key_5) << "searchField";
        QTest::newRow("campaigns") << int(Qt::Key_6) << "campaignSearchField";
        QTest::newRow("mailbox") << int(Qt::Key_8) << "mailboxSearch";
    }

    void ctrlFGoesToTheSearchField()
    {
        QFETCH(int, entry);
        QFETCH(QString, field);
        press(entry);
        QWidget* search = nullptr;
        QTRY_VERIFY((search = m_home->content()->findChild<QWidget*>(field)) && search->isVisible());
        press(Qt::Key_F);
        // Focus must land on the very field found above.
        QTRY_COMPARE(QApplication::focusWidget(), search);
        QVERIFY(description(search).endsWith(QStringLiteral(" (Ctrl+F)")));
    }

    void f5BuildsTheScreenAgain()
    {
        press(Qt::Key_4);
        QTRY_COMPARE(className(m_home->content()), QStringLiteral("ClientsScreen"));
        QPointer<QWidget> before = m_home->content();
        press(Qt::Key_F5, Qt::NoModifier);
        // The old screen is deleted and one of the same class takes its place.
        QTRY_VERIFY(!before);
        QCOMPARE(className(m_home->content()), QStringLiteral("ClientsScreen"));
    }

    void f1ListsTheKeys()
    {
        press(Qt::Key_F1, Qt::NoModifier);
        KeyboardShortcutsDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = m_app->window()->findChild<KeyboardShortcutsDialog*>()) && sheet->isVisible());
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Keyboard shortcuts"));
        auto* table = sheet->findChild<QTableWidget*>(QStringLiteral("shortcutsTable"));
        QStringList keys;
        for (int row = 0; row < table->rowCount(); ++row)
            keys.append(table->item(row, 0)->text());
        // Rows in the sheet's order; the first row covers all nine digit keys in one line.
        QCOMPARE(keys, (QStringList{"Ctrl+1 … Ctrl+9", "Ctrl+F", "F5", "Ctrl+N", "F1"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Name),
                 QStringLiteral("Keyboard shortcuts"));
        // With tab navigation off, Tab leaves the table instead of moving between its cells.
        QVERIFY(!table->tabKeyNavigation());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        // It opens again.
        press(Qt::Key_F1, Qt::NoModifier);
        QTRY_VERIFY((sheet = m_app->window()->findChild<KeyboardShortcutsDialog*>()) && sheet->isVisible());
    }
};

QTEST_MAIN(TestHomeShortcuts)
#include "tst_home_shortcuts.moc"
