#pragma once

#include "models/client.h"

#include <QAbstractListModel>
#include <QList>

// The clients a recipient picker suggests for its search text: every client for an empty query, otherwise
// those whose name (lower case) or mobile number contains the query. The service's order is kept.
class ClientSuggestionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ClientSuggestionModel(QObject* parent = nullptr);

    void setClients(QList<Client> clients);
    // The search text; compared in lower case.
    void setQuery(const QString& text);
    const Client& clientAt(int row) const { return m_clients.at(m_rows.at(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name over the mobile number.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void refilter();

    QList<Client> m_clients;
    QString m_query;
    QList<qsizetype> m_rows; // indexes into m_clients that pass the query
};
