#include "core/platform/instance_lock.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "tavri.instance", QtWarningMsg)

namespace {
constexpr int kConnectMs = 500;
constexpr int kMaxMessage = 64;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
} // namespace

InstanceLock::InstanceLock(QString serverName, QObject* parent)
    : QObject(parent), m_name(std::move(serverName))
{
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::serverNameFor(const QString& serviceAddress)
{
    const QByteArray digest =
        QCryptographicHash::hash(serviceAddress.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tavri_sms-%1-%2").arg(uint(::getuid())).arg(QString::fromLatin1(digest));
}

bool InstanceLock::acquire()
{
    if (m_server)
        return true;
    if (askRunningInstance())
        return false;
    if (listen())
        return true;
    // Two launches at once: the other one may have started listening in between.
    if (askRunningInstance())
        return false;
    // A socket left by an instance that crashed: nobody answers on it.
    qCInfo(lcInstance) << "taking over a stale instance socket" << m_name;
    QLocalServer::removeServer(m_name);
    if (listen())
        return true;
    // Without the socket the app still runs; it only cannot be found by a later launch.
    qCWarning(lcInstance) << "cannot listen for later launches on" << m_name;
    return true;
}

bool InstanceLock::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    return true;
}

bool InstanceLock::listen()
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceLock::onConnection);
    return true;
}

void InstanceLock::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one short message counts; anything else is dropped.
            const QByteArray message = socket->read(kMaxMessage);
            if (message.startsWith(kActivate.trimmed()))
                emit activationRequested();
            socket->disconnectFromServer();
        });
    }
}
