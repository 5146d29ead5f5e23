/*
 * Table model over a copy of the recipient list, with three columns: number, state name and
 * reason. setRecipients replaces the whole list with a full model reset, so views drop their rows
 * and re-read them.
 */
#include "widgets/send_job_report_model.h"

namespace {
constexpr qsizetype kMaxShown = 300; // a reason or number longer than this is cut
}

void SendJobReportModel::setRecipients(const QList<SendJobRecipient>& recipients)
{
    beginResetModel();
    m_recipients = recipients;
    endResetModel();
}

int SendJobReportModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : int(m_recipients.size());
}

int SendJobReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SendJobReportModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes and rows past the list return an empty variant.
    if (!index.isValid() || index.row() >= m_recipients.size())
        return {};
    // Tooltip and accessible text return the same strings as display, so a cut-off cell's text
    // appears on hover and is read out.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    const SendJobRecipient& r = m_recipients.at(index.row());
    switch (index.column()) {
    case 0:
        // The number and the reason are cut to kMaxShown characters; the state name is returned
        // whole.
        return r.number.left(kMaxShown);
    case 1:
        return sendJobStateName(r.state);
    case 2:
        return r.reason.left(kMaxShown);
    }
    return {};
}

QVariant SendJobReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Number");
    case 1:
        return tr("State");
    case 2:
        return tr("Reason");
    }
    return {};
}
