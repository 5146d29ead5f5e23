/*
 * Tests for EventBus. Listeners subscribe per event type with on<T>, or for plain text with
 * onText, and each is tied to a context QObject. fire and fireText only post the delivery, so
 * listeners run later from the event loop. The tests check that delivery follows firing order
 * across types and subscription order within a type. They also check that a cancelled subscription
 * or a deleted context gets nothing, even for an event posted before, that a later listener misses
 * an earlier event, and that one listener may cancel another mid-delivery.
 */
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/user_logged_out_event.h"

#include <QTest>

class TestEventBus : public QObject
{
    Q_OBJECT
private slots:
    void deliversLaterInFiringOrderToItsTypeOnly()
    {
        EventBus bus;
        QStringList seen;
        bus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { seen << "out"; });
        bus.on<ErrorAlertEvent>(this, [&](const ErrorAlertEvent&) { seen << "alert"; });
        bus.onText(this, [&](const QString& t) { seen << "text:" + t; });

        bus.fire(ErrorAlertEvent{});
        bus.fireText(QStringLiteral("template_created"));
        bus.fire(UserLoggedOutEvent{});
        QVERIFY(seen.isEmpty()); // never during the firing call
        // QTRY_COMPARE spins the event loop until the posted deliveries have run; the alert was
        // fired first, so it arrives first.
        QTRY_COMPARE(seen, (QStringList{"alert", "text:template_created", "out"}));
    }

    void listenersOfOneTypeRunInSubscriptionOrder()
    {
        EventBus bus;
        QStringList seen;
        bus.onText(this, [&](const QString&) { seen << "first"; });
        bus.onText(this, [&](const QString&) { seen << "second"; });
        bus.fireText(QStringLiteral("x"));
        QTRY_COMPARE(seen, (QStringList{"first", "second"}));
    }

    void cancelledAndDestroyedListenersReceiveNothing()
    {
        EventBus bus;
        int cancelled = 0;
        int goneContext = 0;
        int kept = 0;
        auto sub = bus.onText(this, [&](const QString&) { ++cancelled; });
        auto* context = new QObject;
        bus.onText(context, [&](const QString&) { ++goneContext; });
        bus.onText(this, [&](const QString&) { ++kept; });

        bus.fireText(QStringLiteral("a")); // posted while all three listen
        QVERIFY(sub.isActive());
        sub.cancel();
        delete context;
        QVERIFY(!sub.isActive());
        // Waiting until kept reaches 1 proves the posted event was delivered, so the two zero
        // counts after it are meaningful rather than just early.
        QTRY_COMPARE(kept, 1);
        QCOMPARE(cancelled, 0);
        QCOMPARE(goneContext, 0);
    }

    void aListenerAddedAfterFiringMissesThatEvent()
    {
        EventBus bus;
        int late = 0;
        int early = 0;
        bus.onText(this, [&](const QString&) { ++early; });
        bus.fireText(QStringLiteral("a"));
        bus.onText(this, [&](const QString&) { ++late; });
        QTRY_COMPARE(early, 1);
        QCOMPARE(late, 0);
    }

    void aListenerMayCancelAnotherDuringDelivery()
    {
        EventBus bus;
        int second = 0;
        EventSubscription secondSub;
        bus.onText(this, [&](const QString&) { secondSub.cancel(); });
        // This subscription is made after the cancelling listener, so that listener runs first and
        // cancels it before its turn in the same delivery.
        secondSub = bus.onText(this, [&](const QString&) { ++second; });
        bus.fireText(QStringLiteral("a"));
        // The expected count stays zero, so there is nothing for QTRY to wait on; a fixed 20 ms
        // wait lets the posted delivery run.
        QTest::qWait(20);
        QCOMPARE(second, 0);
    }
};

QTEST_GUILESS_MAIN(TestEventBus)
#include "tst_event_bus.moc"
