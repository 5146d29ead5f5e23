/*
 * Builds the client and message CSV exports: each export turns its list into a fill function that
 * writes a header row and then one row per item, and hands it to CsvFile::write with the path and
 * the byte-order-mark choice. The awaited result is the writer's error text, passed through
 * unchanged.
 */
#include "blocs/export/csv_export.h"

#include "core/csv_file.h"

QStringList CsvExport::clientHeader()
{
    return {QStringLiteral("name"), QStringLiteral("mobile"), QStringLiteral("email"),
            QStringLiteral("city"), QStringLiteral("dob"),    QStringLiteral("campaigns")};
}

QStringList CsvExport::clientRecord(const Client& client)
{
    // Cells follow clientHeader's order, and an absent optional field becomes an empty cell, so
    // every record has six cells like the header.
    return {client.name,
            client.mobile,
            client.email.value_or(QString()),
            client.city.value_or(QString()),
            client.dob.value_or(QString()),
            client.campaignNames.value_or(QString())};
}

QStringList CsvExport::messageHeader()
{
    return {QStringLiteral("device"), QStringLiteral("number"), QStringLiteral("text"),
            QStringLiteral("status"), QStringLiteral("time")};
}

QCoro::Task<QString> CsvExport::clients(QString path, QList<Client> clients, bool withByteOrderMark)
{
    // The list is shared with the worker, not copied; kept in a local for GCC 12's co_await.
    std::function<void(CsvWriter&)> fill = [clients = std::move(clients)](CsvWriter& writer) {
        writer.addRow(clientHeader());
        for (const Client& client : clients)
            writer.addRow(clientRecord(client));
    };
    const QString error = co_await CsvFile::write(path, withByteOrderMark, std::move(fill));
    co_return error;
}

QCoro::Task<QString> CsvExport::messages(QString path, QList<MessageExportRow> rows, bool withByteOrderMark)
{
    std::function<void(CsvWriter&)> fill = [rows = std::move(rows)](CsvWriter& writer) {
        writer.addRow(messageHeader());
        for (const MessageExportRow& row : rows)
            writer.addRow({row.device, row.number, row.text, row.status, row.time});
    };
    const QString error = co_await CsvFile::write(path, withByteOrderMark, std::move(fill));
    co_return error;
}
