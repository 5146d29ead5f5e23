#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Desktop notifications through the freedesktop notification service on the session bus. Without a
// session bus or a notification service nothing is shown and nothing fails. The summary and the body are
// sent as plain text (the body's markup characters escaped, since the service may read the body as markup).
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxChars = 300;

    explicit DesktopNotifier(QObject* parent = nullptr);

    // Shows a notification; clicking it emits activated(key).
    void notify(const QString& summary, const QString& body, const QString& key);

signals:
    void activated(const QString& key);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    QHash<uint, QString> m_keys;
};
