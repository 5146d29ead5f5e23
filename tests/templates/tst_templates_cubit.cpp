// TemplatesCubit against the local service: the published states of a load, of a delete (which reloads,
// and so does its "template_deleted" event), of a change made elsewhere through the repository, of failures,
// and nothing after it is closed.
#include "templates_fixture.h"

#include "blocs/templates/templates_cubit.h"
#include "support/sim_process.h"
#include "support/state_recorder.h"

#include <QJsonObject>
#include <QTest>

namespace {
// Turns a state into a short string the tests compare against: "initial", "loading", "error: "
// plus the message, or "loaded [" plus the names joined by ", " and "]". For example, templates
// named Second and First give "loaded [Second, First]". The last branch uses std::get, so any
// state that is not one of the first three must be TemplatesLoaded, or std::get throws.
QString describe(const TemplatesState& state)
{
    if (std::holds_alternative<TemplatesInitial>(state))
        return QStringLiteral("initial");
    if (std::holds_alternative<TemplatesLoading>(state))
        return QStringLiteral("loading");
    if (const auto* error = std::get_if<TemplatesError>(&state))
        return QStringLiteral("error: ") + error->message;
    QStringList names;
    for (const Template& t : std::get<TemplatesLoaded>(state).templates)
        names << t.name;
    return QStringLiteral("loaded [") + names.join(QStringLiteral(", ")) + u']';
}
} // namespace

class TestTemplatesCubit : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    TemplatesFixture m_fixture;
    // Rebuilt in every init over the fixture's repository and event bus, so each test starts from
    // TemplatesInitial.
    std::unique_ptr<TemplatesCubit> m_cubit;

    // The token of the account made in init; seed sends it with its direct requests to the
    // service.
    QString m_token;

    // Through the repository: fires "template_created".
    Template create(const QString& name)
    {
        // Waits for the create to finish before returning, so its "template_created" event has
        // been sent by the time the caller goes on.
        return awaitTask(
            m_fixture.templates->createTemplate(QStringLiteral("Hi"), name, QStringLiteral("SMS")));
    }

    // Straight on the service: no event.
    qint64 seed(const QString& name)
    {
        // Posts a JSON body with type, name and message to the service's templates path. It goes
        // around the repository, so the cubit hears nothing of it.
        const SimProcess::Reply reply =
            m_sim->request("POST", QStringLiteral("templates"),
                           QJsonObject{{"type", "SMS"}, {"name", name}, {"message", "Hi"}}, m_token);
        // Reads the new template's id from the reply. If the reply has no id, toInteger gives 0.
        return reply.object().value(QStringLiteral("id")).toInteger();
    }

    // Waits until the recorder holds count states (event-driven reloads arrive later).
    static bool waitForStates(const StateRecorder<TemplatesState>& recorder, int count)
    {
        // The ten-second limit turns a missing state into a failed QVERIFY rather than a hung
        // test. Events are handled in slices of up to 20 ms until the count is reached.
        QDeadlineTimer deadline(10000);
        while (recorder.states.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return recorder.states.size() >= count;
    }

private slots:
    void initTestCase()
    {
        // One service process serves the whole test case; only the accounts and faults change
        // between tests.
        m_sim = std::make_unique<SimProcess>();
        // If the process is not running, its output is shown with the failure.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    }

    void init()
    {
        // A new account for each test, so templates seeded by one test are not loaded by another.
        m_token = m_sim->createAccount().token;
        m_fixture.start(m_sim->host(), m_token);
        // Built after the fixture has started, because it takes the fixture's repository and event
        // bus by reference.
        m_cubit = std::make_unique<TemplatesCubit>(*m_fixture.templates, *m_fixture.eventBus);
    }

    void cleanup()
    {
        // The cubit goes first, while the repository and event bus it refers to still exist.
        m_cubit.reset();
        m_fixture.stop();
        // Clears any fault set by the test, such as html500 or slow, so the next test sees a
        // working service.
        m_sim->resetFaults();
    }

    void loadPublishesLoadingThenTheList()
    {
        // First is seeded before Second, yet the loaded list expected below is [Second, First]:
        // the cubit keeps the order the service returns.
        seed(QStringLiteral("First"));
        seed(QStringLiteral("Second"));
        QVERIFY(std::holds_alternative<TemplatesInitial>(m_cubit->state()));
        // Attached only after the check above, so the recorder holds just the states the load
        // publishes.
        StateRecorder<TemplatesState> recorder(*m_cubit);
        awaitTask(m_cubit->loadTemplates());
        QCOMPARE(recorder.described(describe),
                 (QStringList{QStringLiteral("loading"), QStringLiteral("loaded [Second, First]")}));
    }

    void failedLoadPublishesTheRepositoryMessage()
    {
        // Makes the templates path answer with the html500 fault. The repository's failure text
        // then reaches the state unchanged, behind describe's "error: ".
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "templates"}, {"kind", "html500"}}));
        StateRecorder<TemplatesState> recorder(*m_cubit);
        awaitTask(m_cubit->loadTemplates());
        QCOMPARE(recorder.described(describe),
                 (QStringList{QStringLiteral("loading"),
                              QStringLiteral("error: Exception: Failed to load templates")}));
    }

    void changeEventsReload_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("created") << QStringLiteral("create");
        QTest::newRow("updated") << QStringLiteral("update");
        QTest::newRow("deleted elsewhere") << QStringLiteral("delete");
    }

    void changeEventsReload()
    {
        QFETCH(QString, change);
        // Seeded directly, so there is no event. The load below then fills the list before
        // recording starts.
        const qint64 kept = seed(QStringLiteral("Kept"));
        awaitTask(m_cubit->loadTemplates());
        StateRecorder<TemplatesState> recorder(*m_cubit);
        // A change made through the repository (a dialog's), not through this state holder.
        if (change == QLatin1String("create"))
            create(QStringLiteral("New"));
        else if (change == QLatin1String("update"))
            awaitTask(m_fixture.templates->updateTemplate(kept, QStringLiteral("Renamed"),
                                                          QStringLiteral("Hi"), QStringLiteral("SMS")));
        else
            awaitTask(m_fixture.templates->deleteTemplate(kept));
        // The reload comes from the event, some time after the change has returned, so the test
        // waits for "loading" and the new list.
        QVERIFY(waitForStates(recorder, 2));
        QTest::qWait(100); // nothing more follows
        // A create puts New ahead of Kept, an update renames the only template, and a delete
        // leaves an empty list.
        const QString expected = change == QLatin1String("create")   ? QStringLiteral("loaded [New, Kept]")
                                 : change == QLatin1String("update") ? QStringLiteral("loaded [Renamed]")
                                                                     : QStringLiteral("loaded []");
        QCOMPARE(recorder.described(describe), (QStringList{QStringLiteral("loading"), expected}));
    }

    void otherTextEventsAreIgnored()
    {
        StateRecorder<TemplatesState> recorder(*m_cubit);
        // Neither name is handled: one has another prefix, and the other only contains "template_"
        // further in.
        m_fixture.eventBus->fireText(QStringLiteral("campaign_created"));
        m_fixture.eventBus->fireText(QStringLiteral("my_template_created"));
        QTest::qWait(50);
        QVERIFY(recorder.states.isEmpty());
        // Any text that begins with "template_" is enough to start a reload, as the expected
        // "loading" shows.
        m_fixture.eventBus->fireText(QStringLiteral("template_anything"));
        QVERIFY(waitForStates(recorder, 1));
        QCOMPARE(recorder.described(describe).first(), QStringLiteral("loading"));
    }

    void deleteReloadsTwice()
    {
        const qint64 drop = seed(QStringLiteral("Drop"));
        seed(QStringLiteral("Keep"));
        awaitTask(m_cubit->loadTemplates());
        StateRecorder<TemplatesState> recorder(*m_cubit);
        awaitTask(m_cubit->deleteTemplate(drop));
        // The explicit reload and the one of "template_deleted" both ask (equal states in a row are not
        // published again); the loading indicator shows meanwhile and the last state is the new list.
        QVERIFY(waitForStates(recorder, 2));
        // Gives both reloads time to finish, so the last recorded state is the final one.
        QTest::qWait(300);
        const QStringList states = recorder.described(describe);
        QCOMPARE(states.first(), QStringLiteral("loading"));
        QCOMPARE(states.last(), QStringLiteral("loaded [Keep]"));
        // No recorded state may still list Drop or show an error.
        for (const QString& state : states)
            QVERIFY2(state == QLatin1String("loading") || state == QLatin1String("loaded [Keep]"),
                     qPrintable(state));
    }

    void failedDeletePublishesTheErrorAndNoReload()
    {
        StateRecorder<TemplatesState> recorder(*m_cubit);
        // No template has this id, so the delete fails. The expected list holds only the error,
        // with no "loading" and no reload afterwards.
        awaitTask(m_cubit->deleteTemplate(999999));
        // Waits long enough for a stray reload to show up, if one came.
        QTest::qWait(100);
        QCOMPARE(recorder.described(describe),
                 QStringList{QStringLiteral("error: Exception: Failed to delete template")});
    }

    void closedCubitPublishesNothingAndStopsListening()
    {
        StateRecorder<TemplatesState> recorder(*m_cubit);
        auto pending = m_cubit->loadTemplates(); // Loading is published at once
        m_cubit->closeCubit();
        // The load finishes after the close and must not publish its result.
        awaitTask(std::move(pending));
        create(QStringLiteral("Later")); // its event finds nobody listening
        QTest::qWait(100);
        QCOMPARE(recorder.described(describe), QStringList{QStringLiteral("loading")});
    }

    void destroyedMidLoadIsQuiet()
    {
        // The slow fault holds the templates answer back by 300 ms, so the reset below happens
        // while the load is still pending.
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "templates"}, {"kind", "slow"}, {"delay_ms", 300}}));
        auto pending = m_cubit->loadTemplates();
        m_cubit.reset();
        // pending outlives the cubit. The test passes if the late answer touches nothing that has
        // been destroyed.
        QTest::qWait(600); // the answer arrives for nobody
    }
};

// The cubit needs no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTemplatesCubit)
#include "tst_templates_cubit.moc"
