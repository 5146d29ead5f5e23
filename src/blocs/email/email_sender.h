#pragma once

#include "core/action_result.h"

#include <QObject>
#include <QString>
#include <qcorotask.h>

// The state holder behind an e-mail form: sends one subject and body to where the concrete holder points
// (one client, one campaign), one send at a time. Never throws: the outcome comes back as an ActionResult.
class EmailSender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSending() const { return m_sending; }
    // Ignored while a send is running; Failed with the error's text form.
    QCoro::Task<ActionResult> send(QString subject, QString body);

signals:
    void sendingChanged(bool sending);

protected:
    // The request itself; throws on failure.
    virtual QCoro::Task<> deliver(QString subject, QString body) = 0;

private:
    void setSending(bool sending);

    bool m_sending = false;
};
