/*
 * Declares a table model that holds a sending job's recipients in one list, replaced as a whole by
 * setRecipients, and serves rows, columns, cell data and headers from it through the standard Qt
 * model overrides.
 */
#pragma once

#include "models/send_job_recipient.h"

#include <QAbstractTableModel>
#include <QList>

// A sending job's per-recipient report: number, state, reason (texts shown as plain text).
class SendJobReportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRecipients(const QList<SendJobRecipient>& recipients);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The only data the model keeps; the row and cell overrides read from this list.
    QList<SendJobRecipient> m_recipients;
};
