#pragma once

#include "models/client.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcorotask.h>

// One message of an exported history.
struct MessageExportRow
{
    QString device;
    QString number;
    QString text;
    QString status;
    QString time;

    bool operator==(const MessageExportRow&) const = default;
};

// The CSV exports: rows are formatted and the file written on a worker thread (CsvFile), so the window keeps
// running; each returns the error text, or empty on success.
class CsvExport
{
public:
    // "name", "mobile", "email", "city", "dob", "campaigns" (the campaigns' names).
    static QStringList clientHeader();
    static QStringList clientRecord(const Client& client);
    // "device", "number", "text", "status", "time".
    static QStringList messageHeader();

    static QCoro::Task<QString> clients(QString path, QList<Client> clients, bool withByteOrderMark);
    static QCoro::Task<QString> messages(QString path, QList<MessageExportRow> rows, bool withByteOrderMark);
};
