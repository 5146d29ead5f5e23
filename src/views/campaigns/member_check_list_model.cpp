/*
 * Holds the member rows for the view, exposing title, check state, subtitle, id and an accessible
 * text. A toggle that arrives through setData is only forwarded as checkToggled and leaves the row
 * unchanged. Check marks change only through updateChecks, setAllChecked and setChecked, which
 * emit dataChanged only when some mark actually moved. setRows resets the whole model.
 */
#include "views/campaigns/member_check_list_model.h"

#include <QStringList>

MemberCheckListModel::MemberCheckListModel(QObject* parent) : QAbstractListModel(parent) {}

void MemberCheckListModel::setRows(QList<MemberRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void MemberCheckListModel::updateChecks(const std::function<bool(qint64)>& isChecked)
{
    // One announcement over the changed range: "Select All" over a long list changes every row at once.
    int first = -1;
    int last = -1;
    // For example, marks F,T,F,F with isChecked giving T,T,F,T change rows 0 and 3. The single
    // dataChanged then spans rows 0 to 3, including the unchanged rows 1 and 2.
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool checked = isChecked(m_rows[i].id);
        if (checked == m_rows[i].checked)
            continue;
        m_rows[i].checked = checked;
        if (first < 0)
            first = i;
        last = i;
    }
    // When nothing changed, no signal is emitted.
    if (first >= 0)
        emit dataChanged(index(first), index(last), {Qt::CheckStateRole});
}

void MemberCheckListModel::setAllChecked(bool checked)
{
    updateChecks([checked](qint64) { return checked; });
}

void MemberCheckListModel::setChecked(qint64 id, bool checked)
{
    // This is a linear search by id. Only the first row with that id is touched, and an unknown id
    // does nothing.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id != id)
            continue;
        if (m_rows.at(i).checked != checked) {
            m_rows[i].checked = checked;
            emit dataChanged(index(i), index(i), {Qt::CheckStateRole});
        }
        return;
    }
}

int MemberCheckListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invalid root index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MemberCheckListModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range indexes and indexes from another model return an empty variant instead of
    // reaching m_rows.at.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MemberRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case Qt::CheckStateRole:
        return row.checked ? Qt::Checked : Qt::Unchecked;
    case SubtitleRole:
        return row.subtitle;
    case IdRole:
        return row.id;
    case Qt::AccessibleTextRole: {
        // Assistive tools get the title, every chip's text and the subtitle joined by commas, for
        // example "Title, Premium, Subtitle".
        QStringList parts{row.title};
        for (const MemberRow::Chip& chip : row.chips)
            parts.append(chip.text);
        parts.append(row.subtitle);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

bool MemberCheckListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // This only asks. m_rows is left as it is, so the row keeps its shown mark until a listener
    // writes it back.
    emit checkToggled(m_rows.at(index.row()).id, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags MemberCheckListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid row can be enabled, selected and checked; no edit flag is given.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
