#pragma once

#include "blocs/notifications/notifications_state.h"
#include "core/cubit.h"

#include <QSet>
#include <qcorotask.h>

#include "repositories/gateway_repository.h"
#include "repositories/received_email_repository.h"

class QTimer;
class ServiceClient;

// Asks the service every minute what is new (unread inbox e-mail, SMS received by the user's devices) while
// its owner lives (the home shell, so it stops at sign-out); after a failure it waits twice as long each
// time, up to kMaxDelayMs. Items the user has seen (markSeen) are not counted again.
class NotificationsCubit : public Cubit<NotificationsState>
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 60 * 1000;
    static constexpr int kMaxDelayMs = 16 * 60 * 1000;
    static constexpr int kMaxItems = 50;
    static constexpr int kTextChars = 140;

    // Reads through service. Call start() to begin.
    explicit NotificationsCubit(ServiceClient& service, QObject* parent = nullptr);
    ~NotificationsCubit() override;

    // Polls now, then every kPollMs.
    void start();
    // The user looked at the list: what is shown now is no longer new.
    void markSeen();
    int nextDelayMs() const { return m_delayMs; }
    // Polls now (the timer goes on from here).
    QCoro::Task<> poll();

signals:
    // Items that came in with the last poll and were not there before.
    void arrived(const QList<NotificationItem>& items);

private:
    ReceivedEmailRepository m_emails;
    GatewayRepository m_gateway;
    QTimer* m_timer;
    int m_delayMs = kPollMs;
    bool m_polling = false;
    bool m_firstPoll = true;
    QSet<QString> m_seen;  // keys of items the user has looked at
    QSet<QString> m_known; // keys of items already reported by arrived()
};
