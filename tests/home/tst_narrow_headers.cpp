// Screen headings in the narrowest window (480x560), signed in to the local service's demo data: every
// button and title of the heading is shown whole (as wide as it asks to be) and inside the window; the
// buttons go under the title rather than being cut.
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"
#include "widgets/spinner_widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

using namespace std::chrono_literals;

namespace {
bool spinning(const QWidget* root)
{
    for (const SpinnerWidget* spinner : root->findChildren<SpinnerWidget*>())
        if (spinner->isVisible())
            return true;
    return false;
}

QString describe(const QWidget* w)
{
    const QString text = qobject_cast<const QAbstractButton*>(w)
                             ? qobject_cast<const QAbstractButton*>(w)->text()
                         : qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
                                                          : QString();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
           QStringLiteral(" \"") + text + u'"';
}
} // namespace

class TestNarrowHeaders : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;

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

    void headingFitsTheNarrowestWindow_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Devices") << "Devices"
                                 << "gatewayHeading";
        QTest::newRow("Mailbox") << "Mailbox"
                                 << "mailboxHeader";
    }

    void headingFitsTheNarrowestWindow()
    {
        QFETCH(QString, screen);
        QFETCH(QString, heading);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        m_app->submitLogin(QStringLiteral("demo@tavri.test"), QStringLiteral("demo1234"));
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        auto* home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
        QVERIFY(home);
        auto* sidebar =
            home->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"), Qt::FindDirectChildrenOnly);
        QVERIFY(sidebar);
        MenuItem* entry = nullptr;
        for (MenuItem* item : sidebar->entries())
            if (item->text() == screen)
                entry = item;
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!spinning(home->content()), 15000);

        QMainWindow* window = m_app->window();
        // The shell hides its sidebar once the window is narrow; only then can it get narrower still.
        for (int attempt = 0; attempt < 3 && window->width() != 480; ++attempt) {
            window->resize(480, 560);
            QTest::qWait(300); // the screen lays out again
        }
        auto* header = window->findChild<QWidget*>(heading);
        QVERIFY(header);
        QVERIFY(header->isVisible());
        // The heading never holds the window wider than 480 (the app bar may, by a few pixels).
        const int leastWindow = window->width() - header->width() + header->minimumSizeHint().width();
        QVERIFY2(leastWindow <= 480,
                 qPrintable(QStringLiteral("the heading needs a window %1 px wide").arg(leastWindow)));
        QStringList problems;
        QList<QWidget*> parts;
        for (QAbstractButton* button : header->findChildren<QAbstractButton*>())
            parts << button;
        for (QLabel* label : header->findChildren<QLabel*>())
            parts << label;
        for (QComboBox* box : header->findChildren<QComboBox*>())
            parts << box;
        QVERIFY(parts.size() >= 3);
        for (QWidget* part : parts) {
            if (!part->isVisible() || qobject_cast<QLineEdit*>(part->parentWidget())) // the search icon
                continue;
            if (part->width() < part->sizeHint().width())
                problems << describe(part) + QStringLiteral(" is %1 px of the %2 it needs")
                                                 .arg(part->width())
                                                 .arg(part->sizeHint().width());
            const QRect rect(part->mapTo(window, QPoint(0, 0)), part->size());
            if (!window->rect().contains(rect))
                problems << describe(part) + QStringLiteral(" at x %1 to %2 is outside the window")
                                                 .arg(rect.left())
                                                 .arg(rect.right());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestNarrowHeaders)
#include "tst_narrow_headers.moc"
