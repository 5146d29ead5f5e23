/*
 * Checks HomeCubit without a UI: it starts on the dashboard with the initial state, publishes a
 * HomeTabChanged for every updateTab call, repeats included, and publishes nothing once closed,
 * while toString names each value as "HomeScreenType.<name>".
 */
#include "blocs/home/home_cubit.h"
#include "support/state_recorder.h"

#include <QTest>

class TestHomeCubit : public QObject
{
    Q_OBJECT
private slots:
    void startsOnTheDashboardAndPublishesEverySelection()
    {
        HomeCubit cubit;
        QCOMPARE(cubit.state(), HomeState(HomeInitial{}));
        QVERIFY(cubit.selected() == HomeScreenType::dashboard);
        // Attached after construction, so the initial state is not among the recorded states.
        StateRecorder<HomeState> recorder(cubit);

        cubit.updateTab(HomeScreenType::clients);
        cubit.updateTab(HomeScreenType::clients); // a repeated click is published too
        cubit.updateTab(HomeScreenType::profile);

        const QList<HomeState> expected{HomeTabChanged{HomeScreenType::clients},
                                        HomeTabChanged{HomeScreenType::clients},
                                        HomeTabChanged{HomeScreenType::profile}};
        QCOMPARE(recorder.states, expected);
        cubit.close();
        // After close, updates are no longer published: the count stays at the three recorded
        // before.
        cubit.updateTab(HomeScreenType::mailbox);
        QCOMPARE(recorder.states.size(), 3);
    }

    void textFormNamesTheValue()
    {
        QCOMPARE(toString(HomeScreenType::dashboard), QStringLiteral("HomeScreenType.dashboard"));
        QCOMPARE(toString(HomeScreenType::shortUrls), QStringLiteral("HomeScreenType.shortUrls"));
        QCOMPARE(toString(HomeScreenType::profile), QStringLiteral("HomeScreenType.profile"));
    }
};

QTEST_GUILESS_MAIN(TestHomeCubit)
#include "tst_home_cubit.moc"
