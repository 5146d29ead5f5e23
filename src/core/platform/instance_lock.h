#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running application per user and service address. The first instance listens on a local socket named
// after both; a later launch finds it, asks it to come forward and steps aside. A socket file left behind by
// an instance that crashed answers nobody and is taken over.
class InstanceLock : public QObject
{
    Q_OBJECT
public:
    explicit InstanceLock(QString serverName, QObject* parent = nullptr);
    ~InstanceLock() override;

    // The socket name of this user (by user id) and service address: "tavri_sms-<uid>-<digest of address>".
    static QString serverNameFor(const QString& serviceAddress);

    // True when this is the first instance (it now listens); false when another one runs and was asked to
    // come forward.
    bool acquire();

    QString serverName() const { return m_name; }

signals:
    // A later launch asked this instance to come forward.
    void activationRequested();

private:
    bool askRunningInstance();
    bool listen();
    void onConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
