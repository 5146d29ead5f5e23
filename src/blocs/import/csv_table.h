#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of a delimited file, as split: every cell's UTF-8 bytes one after the other in one buffer, with
// the offsets of cells and rows beside them, so a 100,000-row file costs little more than its text.
class CsvTable
{
public:
    int rowCount() const { return int(m_rowLine.size()); }
    int cellCount(int row) const { return int(m_rowStart[size_t(row) + 1] - m_rowStart[size_t(row)]); }
    // The line of the file the row starts on (1 for the first line; blank lines are not rows).
    int line(int row) const { return int(m_rowLine[size_t(row)]); }
    // The cell's text, or empty when the row has fewer cells.
    QString cell(int row, int column) const;
    QStringList cells(int row) const;
    // The most cells any row has.
    int maxCellCount() const { return m_maxCells; }
    // The bytes the table holds (for the benchmark's accounting).
    qsizetype byteSize() const;

    // Building, in file order.
    void appendCell(const char* data, size_t length);
    void endRow(int line);
    void reserve(qsizetype textBytes, size_t rows, size_t cells);

private:
    QByteArray m_text;
    std::vector<quint32> m_cellStart{0};
    std::vector<quint32> m_rowStart{0};
    std::vector<quint32> m_rowLine;
    int m_maxCells = 0;
};
