#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class SimDatabase;

// Plays the Android gateway phones and the mail server: an SMS queued on an enabled
// device goes from "pending" to "sent" to "delivered", one step per `stepDelayMs`;
// every so often (about `inboundIntervalMs`, 0 = never) an SMS arrives on a random
// enabled device and an e-mail in a random account's inbox.
class GatewaySimulator : public QObject
{
    Q_OBJECT

public:
    GatewaySimulator(SimDatabase& db, int stepDelayMs, int inboundIntervalMs, QObject* parent = nullptr);

    void start();
    // Queues one "pending" SMS per recipient on the device; returns their ids.
    QList<qint64> queue(qint64 userId, qint64 deviceId, const QStringList& recipients, const QString& body);

    void advance();
    // A simulated inbound SMS / e-mail for `userId`, or for a random account when 0.
    void receiveSms(qint64 userId = 0);
    void receiveEmail(qint64 userId = 0);

private:
    void scheduleInbound();

    SimDatabase& m_db;
    int m_stepDelayMs;
    int m_inboundIntervalMs;
    QTimer m_stepTimer;
    QTimer m_inboundTimer;
};
