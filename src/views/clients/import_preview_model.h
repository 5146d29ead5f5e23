#pragma once

#include "blocs/import/import_preview.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

// The checked rows of an import preview as a table (line, status, the five fields, the problem), all of
// them or only those with a problem (errors and duplicates). Cells are read from the preview when shown,
// so 100,000 rows cost one index each.
class ImportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        LineColumn,
        StatusColumn,
        NameColumn,
        MobileColumn,
        EmailColumn,
        CityColumn,
        DobColumn,
        ProblemColumn,
        ColumnCount
    };
    static constexpr int kMaxCellChars = 200;

    explicit ImportPreviewModel(QObject* parent = nullptr);

    void setPreview(std::shared_ptr<const ImportPreview> preview);
    void setProblemsOnly(bool problemsOnly);
    bool problemsOnly() const { return m_problemsOnly; }
    // The preview's row shown at row.
    int previewRow(int row) const { return m_problemsOnly ? m_problemRows[size_t(row)] : row; }

    static QString statusText(ImportRowAction action);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuild();
    const ClientDetails& detailsOf(int previewRow) const;

    std::shared_ptr<const ImportPreview> m_preview;
    bool m_problemsOnly = false;
    std::vector<int> m_problemRows;
    // The details of the last row asked for: a view asks for every column of a row in turn.
    mutable int m_cachedRow = -1;
    mutable ClientDetails m_cached;
};
