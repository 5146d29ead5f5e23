/*
 * Tests for Cubit<TestState>, whose state is a variant of Idle and Showing. TestCubitImpl starts
 * in Idle and makes the protected publish and setPublishEqualStates callable from the tests. Each
 * test watches CubitBase::changed with a QSignalSpy. The tests check three things: publishing a
 * state equal in content to the current one returns false and emits nothing, the opt-out makes
 * equal states publish, and a closed cubit ignores publish and keeps its state.
 */
#include "core/cubit.h"

#include <QSignalSpy>
#include <QTest>

#include <variant>

namespace {
struct Idle
{
    // Idle has no members, so any two Idle values compare equal; a fresh cubit therefore rejects
    // publish(Idle{}).
    bool operator==(const Idle&) const = default;
};
struct Showing
{
    QString text;
    bool operator==(const Showing&) const = default;
};
using TestState = std::variant<Idle, Showing>;

class TestCubitImpl : public Cubit<TestState>
{
public:
    // The tests rely on Idle being the starting state, both for the first rejected publish and for
    // the check after close.
    TestCubitImpl() : Cubit<TestState>(Idle{}) {}
    using Cubit<TestState>::publish;
    using Cubit<TestState>::setPublishEqualStates;
};
} // namespace

class TestCubit : public QObject
{
    Q_OBJECT
private slots:
    void publishesOnlyStatesThatDifferByContent()
    {
        TestCubitImpl cubit;
        QSignalSpy changed(&cubit, &CubitBase::changed);
        // The fresh cubit already holds Idle, so this publish is rejected.
        QVERIFY(!cubit.publish(Idle{}));
        QVERIFY(cubit.publish(Showing{"a"}));
        QVERIFY(!cubit.publish(Showing{"a"}));
        QVERIFY(cubit.publish(Showing{"b"}));
        // Only "a" and then "b" emit; the repeated Showing{"a"} compares equal to the current
        // state and is dropped.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(std::get<Showing>(cubit.state()).text, QStringLiteral("b"));
    }

    void optOutPublishesEqualStates()
    {
        TestCubitImpl cubit;
        cubit.setPublishEqualStates(true);
        QSignalSpy changed(&cubit, &CubitBase::changed);
        cubit.publish(Showing{"copied"});
        cubit.publish(Showing{"copied"});
        QCOMPARE(changed.count(), 2);
    }

    void nothingIsPublishedAfterClose()
    {
        TestCubitImpl cubit;
        QSignalSpy changed(&cubit, &CubitBase::changed);
        cubit.close();
        QVERIFY(cubit.isClosed());
        QVERIFY(!cubit.publish(Showing{"late"}));
        QCOMPARE(changed.count(), 0);
        QVERIFY(std::holds_alternative<Idle>(cubit.state()));
    }
};

QTEST_GUILESS_MAIN(TestCubit)
#include "tst_cubit.moc"
