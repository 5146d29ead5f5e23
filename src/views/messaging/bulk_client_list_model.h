#pragma once

#include "models/client.h"

#include <QAbstractListModel>
#include <QList>

class BulkSelection;

// The check rows of the bulk tab's client panel: the clients that pass the search (name in lower case or
// mobile number contains the query; an empty query keeps all), in the service's order, each ticked when its
// number is selected. Ticking a row only asks (toggled); the tab changes the selection and calls
// refreshChecks.
class BulkClientListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        NameRole = Qt::UserRole + 1,
        MobileRole,
    };

    // selection belongs to the caller and outlives the model.
    explicit BulkClientListModel(const BulkSelection& selection, QObject* parent = nullptr);

    // Call after the selection's clients changed.
    void reloadClients();
    // The search text; compared in lower case.
    void setQuery(const QString& text);
    // Every row's check mark re-read from the selection, announced once.
    void refreshChecks();
    const Client& clientAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void toggled(const QString& number, bool checked);

private:
    void refilter();

    const BulkSelection* m_selection;
    QString m_query;
    QList<qsizetype> m_rows; // indexes into the selection's clients that pass the query
};
