// Screen headings in the narrowest window (480x560), signed in to the local service's demo data: every
// button and title of the heading is shown whole (as wide as it asks to be) and inside the window; the
// buttons go under the title rather than being cut. The top bar fits that window too, and the clients
// table keeps its columns readable, scrolling sideways to every row's actions.
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_screen.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_delegate.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/clients_view.h"
#include "views/home/home_drawer.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"
#include "widgets/elided_label.h"
#include "widgets/spinner_widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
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

// Shrinks the window to the minimum size; the shell hides its sidebar once the window is narrow, and only
// then can it get narrower still.
void shrinkToTheMinimum(QMainWindow* window)
{
    for (int attempt = 0; attempt < 3 && window->width() != 480; ++attempt) {
        window->resize(480, 560);
        QTest::qWait(300); // the screen lays out again
    }
}
} // namespace

class TestNarrowHeaders : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;

    // The demo business's home shell, or none when the sign-in did not get there.
    HomeScreen* signInToTheDemo()
    {
        m_app = std::make_unique<TestApp>(*m_machine);
        if (!m_app->waitForRoute(QStringLiteral("/login")))
            return nullptr;
        m_app->submitLogin(QStringLiteral("demo@tavri.test"), QStringLiteral("demo1234"));
        if (!m_app->waitForRoute(QStringLiteral("/home")))
            return nullptr;
        return qobject_cast<HomeScreen*>(m_app->navigator()->top());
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
        HomeScreen* home = signInToTheDemo();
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
        shrinkToTheMinimum(window);
        auto* header = window->findChild<QWidget*>(heading);
        QVERIFY(header);
        QVERIFY(header->isVisible());
        // The heading never holds the window wider than 480.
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

    // The top bar fits the minimum window: nothing in it holds the window wider, and each of its controls
    // is shown whole, named and inside the bar. The clients table keeps every column wide enough to read its
    // title and scrolls sideways instead; every row's buttons can be scrolled into view, whole.
    void topBarAndClientsFitTheNarrowestWindow()
    {
        HomeScreen* home = signInToTheDemo();
        QVERIFY(home);
        QMainWindow* window = m_app->window();
        shrinkToTheMinimum(window);
        QCOMPARE(window->width(), 480);

        auto* bar = home->findChild<QWidget*>(QStringLiteral("homeAppBar"));
        QVERIFY(bar);
        QVERIFY2(bar->minimumSizeHint().width() <= 480,
                 qPrintable(QStringLiteral("the top bar needs %1 px").arg(bar->minimumSizeHint().width())));
        QVERIFY2(
            home->minimumSizeHint().width() <= 480,
            qPrintable(QStringLiteral("the home shell needs %1 px").arg(home->minimumSizeHint().width())));
        QStringList problems;
        const QRect barRect(bar->mapTo(window, QPoint(0, 0)), bar->size());
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            if (button->accessibleName().isEmpty())
                problems << describe(button) + QStringLiteral(" has no name");
            if (button->width() < button->sizeHint().width())
                problems << describe(button) + QStringLiteral(" is %1 px of the %2 it needs")
                                                   .arg(button->width())
                                                   .arg(button->sizeHint().width());
            const QRect rect(button->mapTo(window, QPoint(0, 0)), button->size());
            if (!barRect.contains(rect) || !window->rect().contains(rect))
                problems << describe(button) + QStringLiteral(" at x %1 to %2 is outside the bar")
                                                   .arg(rect.left())
                                                   .arg(rect.right());
        }
        for (QLabel* label : bar->findChildren<QLabel*>()) {
            const QRect rect(label->mapTo(window, QPoint(0, 0)), label->size());
            if (label->isVisible() && !barRect.contains(rect))
                problems << describe(label) + QStringLiteral(" at x %1 to %2 is outside the bar")
                                                  .arg(rect.left())
                                                  .arg(rect.right());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The demo business's name reads whole beside its plan.
        auto* name = bar->findChild<ElidedLabel*>(QStringLiteral("userName"));
        QVERIFY(name);
        QCOMPARE(name->text(), name->fullText());

        // The clients, chosen in the side panel.
        QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("menuButton")), Qt::LeftButton);
        HomeSidebar* panel = home->findChild<HomeDrawer*>()->sidebar();
        QTRY_COMPARE(panel->geometry().left(), 0);
        MenuItem* clients = nullptr;
        for (MenuItem* item : panel->entries())
            if (item->text() == QLatin1String("Clients"))
                clients = item;
        QVERIFY(clients);
        QTest::mouseClick(clients, Qt::LeftButton);
        auto* screen = qobject_cast<ClientsScreen*>(home->content());
        QVERIFY(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->view()->content()->currentPage(), QStringLiteral("table"), 15000);
        QTest::qWait(100); // the table lays out in the window
        QCOMPARE(window->width(), 480);
        ClientsTable* table = screen->view()->content()->table();
        ClientsTableModel* model = screen->view()->content()->model();
        QVERIFY(model->rowCount() > 0);

        // Every column title reads whole; the table is wider than its view and scrolls sideways.
        QHeaderView* header = table->horizontalHeader();
        const QFontMetrics titles(header->font());
        for (int column = 0; column < ClientsTableModel::ColumnCount; ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(
                titles.horizontalAdvance(title) + 20 <= header->sectionSize(column),
                qPrintable(QStringLiteral("%1 is %2 px wide").arg(title).arg(header->sectionSize(column))));
        }
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        QScrollBar* sideways = table->horizontalScrollBar();
        QVERIFY(sideways->isVisible());
        QVERIFY(window->rect().contains(QRect(sideways->mapTo(window, QPoint(0, 0)), sideways->size())));

        // Each row's buttons, scrolled to, lie whole inside the view.
        const QRect view = table->viewport()->rect();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, ClientsTableModel::ActionColumn);
            table->scrollTo(cell);
            const auto buttons = ClientsTableDelegate::buttonRects(table->visualRect(cell),
                                                                   ClientsTableDelegate::actionsOf(cell));
            QVERIFY(!buttons.isEmpty());
            for (const auto& [action, rect] : buttons)
                QVERIFY2(view.contains(rect), qPrintable(QStringLiteral("row %1: %2,%3 %4x%5 outside %6 wide")
                                                             .arg(row)
                                                             .arg(rect.x())
                                                             .arg(rect.y())
                                                             .arg(rect.width())
                                                             .arg(rect.height())
                                                             .arg(view.width())));
        }
        if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
            window->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") +
                                QStringLiteral("/clients_minimum_window.png"));
    }
};

QTEST_MAIN(TestNarrowHeaders)
#include "tst_narrow_headers.moc"
