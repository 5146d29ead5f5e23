/*
 * Presents the checked rows of an ImportPreview as a flat table, either all of them or only the
 * rows whose action is Error or Duplicate. setPreview resets the model and rebuilds the list of
 * problem rows, while setProblemsOnly resets it without rebuilding, since that list still holds.
 * Each shown row maps through previewRow to a preview row, and data() reads each cell from the
 * preview, caching one row's details and cutting long text to kMaxCellChars.
 */
#include "views/clients/import_preview_model.h"

#include <QBrush>
#include <QColor>

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setPreview(std::shared_ptr<const ImportPreview> preview)
{
    // Only the same pointer is skipped; a new preview object always resets the view, even with
    // equal content.
    if (preview == m_preview)
        return;
    beginResetModel();
    m_preview = std::move(preview);
    rebuild();
    endResetModel();
}

void ImportPreviewModel::setProblemsOnly(bool problemsOnly)
{
    if (problemsOnly == m_problemsOnly)
        return;
    beginResetModel();
    // The problem list is not rebuilt here: it was built for the current preview in setPreview.
    m_problemsOnly = problemsOnly;
    endResetModel();
}

void ImportPreviewModel::rebuild()
{
    // The cached details belong to a row of the old preview, so the cache is dropped with it.
    m_cachedRow = -1;
    m_problemRows.clear();
    if (!m_preview)
        return;
    for (int row = 0; row < m_preview->rowCount(); ++row) {
        const ImportRowAction action = m_preview->rows[size_t(row)].action();
        if (action == ImportRowAction::Error || action == ImportRowAction::Duplicate)
            m_problemRows.push_back(row);
    }
}

QString ImportPreviewModel::statusText(ImportRowAction action)
{
    switch (action) {
    case ImportRowAction::Create:
        return QStringLiteral("Ready");
    case ImportRowAction::Update:
        return QStringLiteral("Will update");
    case ImportRowAction::Duplicate:
        return QStringLiteral("Duplicate");
    case ImportRowAction::Error:
        return QStringLiteral("Error");
    }
    // Reached only for a value outside the enum; it shows an empty status.
    return {};
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_preview)
        return 0;
    // In problems-only mode the count is the number of problem rows, not the preview's row count.
    return m_problemsOnly ? int(m_problemRows.size()) : m_preview->rowCount();
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const ClientDetails& ImportPreviewModel::detailsOf(int row) const
{
    // A view asks for each column of a row in turn, so consecutive cells of one row share a single
    // details() call.
    if (row != m_cachedRow) {
        m_cached = m_preview->details(row);
        m_cachedRow = row;
    }
    return m_cached;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    // The bound check comes before previewRow, which indexes m_problemRows without checking.
    if (!index.isValid() || !m_preview || index.row() >= rowCount())
        return {};
    // With problem rows {3, 7} and problems only on, shown row 1 reads preview row 7; the details
    // cache is keyed by that preview row.
    const int row = previewRow(index.row());
    const ImportRowAction action = m_preview->rows[size_t(row)].action();
    // Only the status column is coloured, and only for errors and duplicates; other rows take the
    // view's default colour.
    if (role == Qt::ForegroundRole && index.column() == StatusColumn) {
        if (action == ImportRowAction::Error)
            return QBrush(QColor(0xb0, 0x1e, 0x1e));
        if (action == ImportRowAction::Duplicate)
            return QBrush(QColor(0x8a, 0x5a, 0x00));
        return {};
    }
    if (role != Qt::DisplayRole) // no tool tips: Qt would read file text that looks like HTML as HTML
        return {};
    QString text;
    switch (index.column()) {
    case LineColumn:
        // The line number is returned whole; only text cells are cut below.
        return m_preview->line(row);
    case StatusColumn:
        return statusText(action);
    case NameColumn:
        text = detailsOf(row).name;
        break;
    case MobileColumn:
        text = detailsOf(row).mobile;
        break;
    case EmailColumn:
        text = detailsOf(row).email.value_or(QString());
        break;
    case CityColumn:
        text = detailsOf(row).city.value_or(QString());
        break;
    case DobColumn:
        text = detailsOf(row).dob.value_or(QString());
        break;
    case ProblemColumn:
        text = m_preview->problemText(row);
        break;
    default:
        return {};
    }
    // A 250-character value shows as its first 200 characters followed by an ellipsis.
    if (text.size() > kMaxCellChars)
        text = text.left(kMaxCellChars) + u'…';
    return text;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles follow the Column enum order, so section n is the title of column n.
    static const char* const titles[] = {"Line",   "Status", "Name",          "Mobile",
                                         "E-mail", "City",   "Date of birth", "Problem"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}
