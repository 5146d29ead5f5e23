// Every screen of the home shell as a keyboard and screen-reader user meets it, signed in to the local
// service's demo data as a business and as an administrator: Tab is pressed through the whole window and
// what assistive technology is told at each stop is checked. Every stop has a name; Tab always moves on (a
// table or list is left with one press, the arrows move inside it); every widget with a tooltip is
// described in plain text; every drop-down is named by its label, not by its current value.
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"
#include "widgets/spinner_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

using namespace std::chrono_literals;

namespace {
constexpr int kMaxStops = 250;

QString describe(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

QString accessibleText(QWidget* w, QAccessible::Text t)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t) : QString();
}

// The label a drop-down is known by: its accessible name, else the text of the label whose buddy it is.
QString labelOf(const QComboBox* box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label->text().remove(u'&');
    return {};
}

bool spinning(const QWidget* root)
{
    for (const SpinnerWidget* spinner : root->findChildren<SpinnerWidget*>())
        if (spinner->isVisible())
            return true;
    return false;
}
} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;

    // Tabs through the window from the first stop after start; problems as "screen: what".
    QStringList walk(const QString& screen, QWidget* start)
    {
        QStringList problems;
        auto problem = [&](const QString& what) {
            if (!problems.contains(screen + QStringLiteral(": ") + what))
                problems << screen + QStringLiteral(": ") + what;
        };
        start->setFocus(Qt::TabFocusReason);
        QWidget* current = QApplication::focusWidget();
        if (current != start)
            return {screen + QStringLiteral(": the start takes no focus")};
        for (int i = 0; i < kMaxStops; ++i) {
            QTest::keyClick(current, Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            if (!next) {
                problem(QStringLiteral("Tab left the window"));
                break;
            }
            if (next == current) {
                const bool view = qobject_cast<QAbstractItemView*>(current);
                problem(
                    (view ? QStringLiteral("Tab stays inside the list ") : QStringLiteral("Tab stays on ")) +
                    describe(current));
                // Move on as a user would give up: to the next stop Qt knows.
                next = current->nextInFocusChain();
                while (next != current &&
                       !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
                next = QApplication::focusWidget();
            }
            if (next == start)
                return problems;
            if (accessibleText(next, QAccessible::Name).trimmed().isEmpty())
                problem(QStringLiteral("unnamed stop ") + describe(next));
            current = next;
        }
        problem(QStringLiteral("Tab never came back to the start"));
        return problems;
    }

    // What the shown widgets tell assistive technology beyond the Tab stops.
    static QStringList descriptions(const QString& screen, QWidget* root)
    {
        QStringList problems;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (!w->toolTip().isEmpty() && accessibleText(w, QAccessible::Description).contains(u'<'))
                problems << screen + QStringLiteral(": markup in the description of ") + describe(w);
            if (auto* box = qobject_cast<QComboBox*>(w)) {
                const QString label = labelOf(box);
                if (label.isEmpty())
                    problems << screen + QStringLiteral(": no label for ") + describe(w);
                else if (accessibleText(w, QAccessible::Name) != label)
                    problems << screen + QStringLiteral(": ") + describe(w) + QStringLiteral(" is named \"") +
                                    accessibleText(w, QAccessible::Name) + QStringLiteral("\", not \"") +
                                    label + u'"';
            }
        }
        return problems;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
    }

    void init() { m_machine = std::make_unique<TestMachine>(); }

    void cleanup()
    {
        m_app.reset();
        m_machine.reset();
    }

    void everyScreenWalksByKeyboard_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("business") << "demo@tavri.test"
                                  << "demo1234";
        QTest::newRow("administrator") << "admin@tavri.test"
                                       << "admin1234";
    }

    void everyScreenWalksByKeyboard()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        m_app->submitLogin(email, password);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        auto* home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
        QVERIFY(home);
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        auto* sidebar =
            home->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"), Qt::FindDirectChildrenOnly);
        QVERIFY(sidebar);

        QStringList problems;
        QStringList walked;
        for (MenuItem* entry : sidebar->entries()) {
            const QString screen = entry->text();
            QTest::mouseClick(entry, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!spinning(home->content()), 15000);
            QTest::qWait(300); // the lists lay out
            problems << walk(screen, entry);
            problems << descriptions(screen, m_app->window());
            walked << screen;
        }
        QVERIFY(walked.size() >= 9);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboard_walk.moc"
