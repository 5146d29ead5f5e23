/*
 * Builds and reads the flat table: appendCell adds a cell's bytes and its end offset, endRow
 * closes a row at the current cell count, and cell() slices the text between neighbouring offsets.
 */
#include "blocs/import/csv_table.h"

#include "core/csv_writer.h"

QString CsvTable::cell(int row, int column) const
{
    // Only the column is checked; row must lie in 0..rowCount()-1.
    if (column < 0 || column >= cellCount(row))
        return {};
    // Cell i spans m_cellStart[i] to m_cellStart[i + 1]: for a row "ab","c" the text is "abc",
    // cell starts {0, 2, 3} and row starts {0, 2}, so cell(0, 1) reads 1 byte from offset 2.
    const size_t index = m_rowStart[size_t(row)] + size_t(column);
    const quint32 begin = m_cellStart[index];
    // A field that our own export guarded against formulas ("'=1+2") reads back as it was ("=1+2").
    return CsvWriter::unguard(
        QString::fromUtf8(m_text.constData() + begin, qsizetype(m_cellStart[index + 1] - begin)));
}

QStringList CsvTable::cells(int row) const
{
    QStringList result;
    const int count = cellCount(row);
    result.reserve(count);
    for (int column = 0; column < count; ++column)
        result.append(cell(row, column));
    return result;
}

qsizetype CsvTable::byteSize() const
{
    return m_text.capacity() +
           qsizetype((m_cellStart.capacity() + m_rowStart.capacity() + m_rowLine.capacity()) *
                     sizeof(quint32));
}

void CsvTable::appendCell(const char* data, size_t length)
{
    m_text.append(data, qsizetype(length));
    m_cellStart.push_back(quint32(m_text.size()));
}

void CsvTable::endRow(int line)
{
    m_rowStart.push_back(quint32(m_cellStart.size() - 1));
    m_rowLine.push_back(quint32(line));
    m_maxCells = std::max(m_maxCells, cellCount(rowCount() - 1));
}

void CsvTable::reserve(qsizetype textBytes, size_t rows, size_t cells)
{
    m_text.reserve(textBytes);
    m_rowStart.reserve(rows + 1);
    m_rowLine.reserve(rows);
    m_cellStart.reserve(cells + 1);
}
