// The plan management screen against the local service, signed in as its administrator: the plan cards,
// the plan editor's checks, saving a change and the failures of loading and saving.
#include "campaigns/signed_in_session.h"

#include "blocs/plans/plans_cubit.h"
#include "core/apis.h"
#include "core/provided_objects.h"
#include "support/accessibility_audit.h"
#include "views/plans/edit_plan_dialog.h"
#include "views/plans/plan_card.h"
#include "views/plans/plan_figure.h"
#include "views/plans/plan_management_screen.h"
#include "widgets/app_style.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// With TAVRI_SNAPSHOT_DIR set, the test also writes what it shows.
void saveSnapshot(QWidget* widget, const QString& name)
{
    // The wait always happens; a file named <dir>/<name>.png is written only when the variable is
    // non-empty.
    QTest::qWait(50); // the layouts settle first
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Reads the figures named planFigure0 to planFigure5 as caption=value. A missing figure leaves an
// empty string in its place, so the list always has six entries and a gap fails the comparison
// instead of shifting later values.
QStringList figureValues(PlanCard* card)
{
    QStringList values;
    for (int i = 0; i < 6; ++i) {
        auto* figure = card->findChild<PlanFigure*>(QStringLiteral("planFigure") + QString::number(i));
        values << (figure ? figure->caption() + QLatin1Char('=') + figure->value() : QString());
    }
    return values;
}

// The plans without their time stamps, which every change moves.
QJsonArray withoutTimes(QJsonArray plans)
{
    // toObject yields a copy, so the stripped object has to be assigned back into the array.
    for (auto it = plans.begin(); it != plans.end(); ++it) {
        QJsonObject plan = it->toObject();
        plan.remove(QStringLiteral("created_at"));
        plan.remove(QStringLiteral("updated_at"));
        *it = plan;
    }
    return plans;
}

// Body for a plan PUT with only the six editable fields; the plan type is never part of it.
QJsonObject planBody(double price, int sms, int email, int campaigns, int devices, int shortUrls)
{
    return QJsonObject{{"price", price},          {"sms_limit", sms},
                       {"email_limit", email},    {"campaign_limit", campaigns},
                       {"device_limit", devices}, {"short_url_limit", shortUrls}};
}
} // namespace

class TestPlanManagementScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardsShowEveryPlanInTheServiceOrder();
    void savingSendsTheValuesAndShowsTheChange();
    void badInputKeepsTheEditorOpenAndSendsNothing_data();
    void badInputKeepsTheEditorOpenAndSendsNothing();
    void cancellingSendsNothing();
    void failedLoadKeepsTheCards();
    void failedSaveIsReportedWithoutReload();
    void closingWhileSavingStaysQuiet();

private:
    PlanManagementScreen* showScreen();
    EditPlanDialog* openEditor(int cardIndex);
    QJsonArray servicePlans();
    QString messageText() const
    {
        MessageBar* bar = MessageBar::current(m_window.get());
        return bar ? bar->text() : QString();
    }

    // The service, admin account and seed snapshot live for the whole case; the session and window
    // below are rebuilt for every test.
    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_admin;
    // The seeded plans as read before any test ran; cleanup writes them back and tests compare the
    // stored plans against them.
    QJsonArray m_originalPlans;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<QWidget> m_window;
};

void TestPlanManagementScreen::initTestCase()
{
    // One local service process serves all tests; if it does not start, its output becomes the
    // failure message.
    m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    m_admin =
        SignedInSession::signIn(*m_sim, QStringLiteral("admin@tavri.test"), QStringLiteral("admin1234"));
    QVERIFY(!m_admin.token.isEmpty());
    // Read straight from the service, so it records the seed before any screen acts; tests rely on
    // exactly four plans in a fixed order.
    m_originalPlans = servicePlans();
    QCOMPARE(m_originalPlans.size(), 4);
}

void TestPlanManagementScreen::init()
{
    // A fresh session and window per test, so nothing from an earlier screen or dialog carries
    // over.
    m_session = std::make_unique<SignedInSession>(m_admin);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 760);
    m_window->setStyleSheet(AppStyle::sheet());
    // Parented to the window, so it is deleted with it; it registers the session's service and
    // auth objects on that window.
    auto* provided = new ProvidedObjects(m_window.get());
    provided->provide(m_session->service);
    provided->provide(m_session->auth);
    // The layout starts empty; showScreen adds the screen to it.
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
}

void TestPlanManagementScreen::cleanup()
{
    // The window is reset before the session, so widgets that were handed the session's objects
    // are gone first.
    m_window.reset();
    m_session.reset();
    // Faults are cleared before restoring, or a PUT fault left by a test would make the restore
    // fail.
    m_sim->resetFaults();
    // Every test starts from the seeded plans.
    for (const QJsonValue& value : std::as_const(m_originalPlans)) {
        // Only the six editable fields are sent back; the id goes into the path.
        const QJsonObject plan = value.toObject();
        QJsonObject body;
        for (const char* key :
             {"price", "sms_limit", "email_limit", "campaign_limit", "device_limit", "short_url_limit"})
            body.insert(QLatin1String(key), plan.value(QLatin1String(key)));
        const auto reply = m_sim->request("PUT", QStringLiteral("plans/%1").arg(plan.value("id").toInteger()),
                                          body, m_admin.token);
        // Each restore must succeed, or the next test would start from changed plans.
        QCOMPARE(reply.status, 200);
    }
}

QJsonArray TestPlanManagementScreen::servicePlans()
{
    // Asks the service directly with the admin token, bypassing the screen, so it shows what was
    // really stored.
    return m_sim->request("GET", QStringLiteral("plans"), QJsonValue::Undefined, m_admin.token)
        .data()
        .toArray();
}

PlanManagementScreen* TestPlanManagementScreen::showScreen()
{
    // Parented to the window, so resetting the window deletes the screen unless a test has already
    // deleted it.
    auto* screen = new PlanManagementScreen(m_window.get());
    m_window->layout()->addWidget(screen);
    m_window->show();
    // A window that never appears only warns; the checks that follow then fail on their own.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the window was not exposed");
    return screen;
}

EditPlanDialog* TestPlanManagementScreen::openEditor(int cardIndex)
{
    auto* screen = m_window->findChild<PlanManagementScreen*>();
    // Returns null when there is no screen or the index is past the last card, so callers QVERIFY
    // the result.
    if (!screen || screen->cards().size() <= cardIndex)
        return nullptr;
    QTest::mouseClick(screen->cards().at(cardIndex)->editButton(), Qt::LeftButton);
    EditPlanDialog* found = nullptr;
    // Waits up to QTest's default timeout for a visible EditPlanDialog under the screen. Dialogs
    // hidden by earlier edits may still be children, so only visible ones count, and the last
    // visible one found is returned.
    QTest::qWaitFor([&] {
        for (EditPlanDialog* d : screen->findChildren<EditPlanDialog*>())
            if (d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

void TestPlanManagementScreen::cardsShowEveryPlanInTheServiceOrder()
{
    // The free plan with unlimited SMS, 100 e-mails and "unlimited" campaigns, which show as sent.
    const qint64 freeId = m_originalPlans.at(0).toObject().value("id").toInteger();
    // The free plan is changed through the service before the screen opens, so the first card must
    // show these new values.
    QCOMPARE(m_sim
                 ->request("PUT", QStringLiteral("plans/%1").arg(freeId), planBody(7.5, -1, 100, -1, 1, 3),
                           m_admin.token)
                 .status,
             200);

    PlanManagementScreen* screen = showScreen();
    // Loading starts as soon as the screen is built, so the spinner is checked before waiting for
    // loading to end.
    QVERIFY(screen->state().loading);
    QVERIFY(screen->findChild<QWidget*>("plansSpinner")->isVisible());
    QTRY_VERIFY(!screen->state().loading);
    QCOMPARE(screen->cards().size(), 4);
    QStringList titles;
    for (PlanCard* card : screen->cards())
        titles << card->findChild<QLabel*>("planTitle")->text();
    QCOMPARE(titles, (QStringList{"Free", "Premium", "Premium Plus", "Custom"}));
    // Each figure formats its value its own way: -1 reads Unlimited for SMS, e-mail gets a per-day
    // suffix, and the price gets the $…/month form.
    QCOMPARE(figureValues(screen->cards().at(0)),
             (QStringList{"Price=$7.5/month", "SMS Limit=Unlimited", "Email Limit=100/day", "Campaigns=-1",
                          "Devices=1", "Short URLs=3"}));
    const QJsonObject premium = m_originalPlans.at(1).toObject();
    // The Premium price text is built with Plan::priceText, so the check holds for whatever price
    // the seed gives.
    QCOMPARE(figureValues(screen->cards().at(1)).first(),
             QStringLiteral("Price=$") + Plan::priceText(premium.value("price").toDouble()) + "/month");
    QVERIFY(screen->cards().at(0)->editButton()->isVisible());
    QCOMPARE(screen->cards().at(2)->editButton()->accessibleName(), QStringLiteral("Edit Premium Plus"));
    // Every control in the window must have an accessible name; the unnamed ones are listed in the
    // failure message.
    const QStringList unnamed = controlsWithoutAccessibleName(m_window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    saveSnapshot(m_window.get(), QStringLiteral("plan_management_screen"));
}

void TestPlanManagementScreen::savingSendsTheValuesAndShowsTheChange()
{
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    const QJsonObject premium = m_originalPlans.at(1).toObject();

    EditPlanDialog* dialog = openEditor(1);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Premium Plan"));
    auto* price = dialog->findChild<QLineEdit*>("priceField");
    // The editor opens filled with the plan's own values, with the price formatted as on the card.
    QCOMPARE(price->text(), Plan::priceText(premium.value("price").toDouble()));
    QCOMPARE(dialog->findChild<QLineEdit*>("smsLimitField")->text(),
             QString::number(premium.value("sms_limit").toInteger()));
    QVERIFY(dialog->findChild<QLabel*>("fieldPrefix"));
    QCOMPARE(dialog->width(), EditPlanDialog::kWidth);
    saveSnapshot(dialog, QStringLiteral("edit_plan_dialog"));

    // selectAll before typing replaces the old value. The leading space in the campaign field
    // checks that surrounding spaces are accepted, as the parser allows.
    const QList<QPair<const char*, QString>> typed{{"priceField", "7.5"},      {"smsLimitField", "-1"},
                                                   {"emailLimitField", "250"}, {"campaignLimitField", " 12"},
                                                   {"deviceLimitField", "4"},  {"shortUrlLimitField", "-1"}};
    for (const auto& [name, text] : typed) {
        auto* field = dialog->findChild<QLineEdit*>(name);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Return in the last field submits the form, just as the save button does.
    QTest::keyClick(dialog->findChild<QLineEdit*>("shortUrlLimitField"), Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_COMPARE(messageText(), QStringLiteral("Plan updated successfully"));
    // The cards are read only after both the update and any loading have finished.
    QTRY_VERIFY(!screen->state().loading && !screen->state().updating);
    QTRY_COMPARE(figureValues(screen->cards().at(1)),
                 (QStringList{"Price=$7.5/month", "SMS Limit=Unlimited", "Email Limit=250/day",
                              "Campaigns=12", "Devices=4", "Short URLs=-1"}));

    // Index 1 in the service list is Premium, the same order the cards use.
    const QJsonObject stored = servicePlans().at(1).toObject();
    QCOMPARE(stored.value("price").toDouble(), 7.5);
    QCOMPARE(stored.value("sms_limit").toInteger(), -1);
    QCOMPARE(stored.value("campaign_limit").toInteger(), 12);
    QCOMPARE(stored.value("plan_type").toString(), QStringLiteral("premium")); // the type is not sent
    saveSnapshot(m_window.get(), QStringLiteral("plan_management_after_save"));
}

void TestPlanManagementScreen::badInputKeepsTheEditorOpenAndSendsNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction in a limit") << "smsLimitField"
                                         << "2.5";
    QTest::newRow("fraction in the e-mail limit") << "emailLimitField"
                                                  << "10.5";
    QTest::newRow("empty limit") << "deviceLimitField"
                                 << "";
    QTest::newRow("exponent in a limit") << "campaignLimitField"
                                         << "1e3";
    QTest::newRow("overflowing limit") << "shortUrlLimitField"
                                       << "99999999999999999999";
    QTest::newRow("letters in the price") << "priceField"
                                          << "five";
    QTest::newRow("empty price") << "priceField"
                                 << "";
}

void TestPlanManagementScreen::badInputKeepsTheEditorOpenAndSendsNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    EditPlanDialog* dialog = openEditor(2);
    QVERIFY(dialog);
    auto* edit = dialog->findChild<QLineEdit*>(field);
    edit->selectAll();
    // An empty row deletes the selection, because typing an empty string would leave the old value
    // in place.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::mouseClick(dialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    // A fixed wait gives any request sent by mistake time to reach the service before the checks
    // that nothing changed.
    QTest::qWait(200);
    QVERIFY(dialog->isVisible());
    // The refused text stays in the field, and the field is flagged through its invalid property.
    QCOMPARE(edit->text(), text);
    QVERIFY(edit->property("invalid").toBool());
    QVERIFY(!screen->state().updating);
    QCOMPARE(messageText(), QString());
    // Time stamps are stripped, so only a change to the values counts.
    QCOMPARE(withoutTimes(servicePlans()), withoutTimes(m_originalPlans));
    if (QTest::currentDataTag() == QLatin1String("fraction in a limit"))
        saveSnapshot(dialog, QStringLiteral("edit_plan_dialog_refused"));
}

void TestPlanManagementScreen::cancellingSendsNothing()
{
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    // Runs twice on the same card, first with the cancel button and then with Escape; each typed
    // price must be dropped.
    for (const bool escape : {false, true}) {
        EditPlanDialog* dialog = openEditor(3);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Custom Plan"));
        auto* price = dialog->findChild<QLineEdit*>("priceField");
        price->selectAll();
        QTest::keyClicks(price, "99");
        if (escape)
            QTest::keyClick(price, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }
    QTest::qWait(200);
    QVERIFY(!screen->state().updating && !screen->state().loading);
    QCOMPARE(withoutTimes(servicePlans()), withoutTimes(m_originalPlans));
    QCOMPARE(messageText(), QString());
}

void TestPlanManagementScreen::failedLoadKeepsTheCards()
{
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    const QList<Plan> shown = screen->state().plans;
    QCOMPARE(shown.size(), 4);

    // From here on, GET requests for plans fail with the html500 fault kind.
    QVERIFY(m_sim->setFault(QJsonObject{{"path", "plans"}, {"method", "GET"}, {"kind", "html500"}}));
    screen->loadPlans();
    QTRY_VERIFY(messageText().startsWith(QStringLiteral("Failed to load plans: ")));
    // The message must give a reason after the prefix, not just the prefix.
    QVERIFY(messageText().size() > QStringLiteral("Failed to load plans: ").size());
    QCOMPARE(MessageBar::current(m_window.get())->kind(), MessageBar::Kind::Error);
    QVERIFY(!screen->state().loading);
    // A failed reload keeps the plans already shown instead of clearing them.
    QCOMPARE(screen->state().plans, shown);
    QCOMPARE(screen->cards().size(), 4);
    QVERIFY(screen->cards().first()->isVisible());
}

void TestPlanManagementScreen::failedSaveIsReportedWithoutReload()
{
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    const qint64 id = screen->cards().at(1)->plan().id;
    QVERIFY(m_sim->setFault(
        QJsonObject{{"path", QStringLiteral("plans/%1").arg(id)}, {"method", "PUT"}, {"kind", "html500"}}));
    // Counts each change that enters the loading state, so any reload after the failed save makes
    // the count non-zero.
    int loads = 0;
    connect(screen->cubit(), &CubitBase::changed, this, [&] {
        if (screen->state().loading)
            ++loads;
    });
    EditPlanDialog* dialog = openEditor(1);
    QVERIFY(dialog);
    // Saves the values exactly as opened; the fault makes the PUT fail.
    QTest::mouseClick(dialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(messageText().startsWith(QStringLiteral("Failed to update: ")));
    QTRY_VERIFY(!screen->state().updating);
    QTest::qWait(200);
    // A failed save must not trigger a reload of the plans.
    QCOMPARE(loads, 0);
    QCOMPARE(withoutTimes(servicePlans()), withoutTimes(m_originalPlans));
}

void TestPlanManagementScreen::closingWhileSavingStaysQuiet()
{
    PlanManagementScreen* screen = showScreen();
    QTRY_VERIFY(!screen->state().loading);
    // Every plan PUT is held for 600 ms, long enough to delete the screen while the save is still
    // pending.
    QVERIFY(m_sim->setFault(
        QJsonObject{{"path", "plans/*"}, {"method", "PUT"}, {"kind", "slow"}, {"delay_ms", 600}}));
    EditPlanDialog* dialog = openEditor(0);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(screen->state().updating);
    // A second edit is refused while the change is on its way.
    QVERIFY(!screen->cards().at(0)->editButton()->isEnabled());
    // The 1000 ms wait outlasts the 600 ms delay, so the reply arrives after the screen is gone
    // and must leave no message.
    delete screen;
    QTest::qWait(1000);
    QCOMPARE(messageText(), QString());
}

// Unlike the parser test's GUI-less main, this one creates a full application, because the test
// shows widgets.
QTEST_MAIN(TestPlanManagementScreen)
#include "tst_plan_management_screen.moc"
