#include "blocs/import/csv_reader.h"

#include <QHash>

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kGuessSample = 64 * 1024;
constexpr int kCancelCheckLines = 4096;

struct SplitState
{
    CsvTable table;
    int line = 0;    // the line being fed
    int rowLine = 0; // the line the current row started on
    bool atRowStart = true;
    int rowCells = 0;
    qint64 cells = 0;
    int refusedLine = 0; // the row that made the file too big to hold
};

void onCell(void* data, size_t length, void* context)
{
    auto* state = static_cast<SplitState*>(context);
    if (state->refusedLine)
        return;
    if (++state->rowCells > CsvReader::kMaxRowCells || ++state->cells > CsvReader::kMaxCells) {
        state->refusedLine = state->rowLine;
        return;
    }
    state->table.appendCell(static_cast<const char*>(data), length);
}

void onRowEnd(int, void* context)
{
    auto* state = static_cast<SplitState*>(context);
    state->rowCells = 0;
    state->atRowStart = true;
    if (!state->refusedLine)
        state->table.endRow(state->rowLine);
}

// Only the space counts as padding around an unquoted cell, so a tab can be the delimiter.
int isSpace(unsigned char c)
{
    return c == ' ' ? 1 : 0;
}

} // namespace

CsvReader::Split CsvReader::split(QByteArrayView text, char delimiter, const std::atomic_bool* cancel)
{
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return std::nullopt;
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser, isSpace);
    SplitState state;
    // Room for a row a line and the first line's number of cells in each, so that the offsets are not
    // copied as they grow (a file of ragged rows grows them as it must).
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    const QByteArrayView firstLine = text.first(std::max<qsizetype>(text.indexOf('\n'), 0));
    const size_t cellsPerLine = std::min<size_t>(
        size_t(std::count(firstLine.begin(), firstLine.end(), delimiter)) + 1, size_t(kMaxRowCells));
    state.table.reserve(text.size(), lines, std::min(lines * cellsPerLine, size_t(kMaxCells)));
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    // Fed a line at a time, so that each row knows the line it starts on.
    while (position < end) {
        const auto* newline = static_cast<const char*>(std::memchr(position, '\n', size_t(end - position)));
        const char* next = newline ? newline + 1 : end;
        ++state.line;
        if (state.atRowStart) {
            const bool blank = next - position <= 2 && (*position == '\n' || *position == '\r');
            if (!blank) {
                state.rowLine = state.line;
                state.atRowStart = false;
            }
        }
        csv_parse(&parser, position, size_t(next - position), onCell, onRowEnd, &state);
        position = next;
        if (cancel && state.line % kCancelCheckLines == 0 && cancel->load(std::memory_order_relaxed)) {
            csv_free(&parser);
            return std::nullopt;
        }
        if (state.refusedLine)
            break;
    }
    csv_fini(&parser, onCell, onRowEnd, &state);
    csv_free(&parser);
    if (state.refusedLine)
        return Split(
            QStringLiteral("Line %1 makes the file too big to read as a list of clients (over %2 cells "
                           "in a row, or %3 in the file).")
                .arg(state.refusedLine)
                .arg(kMaxRowCells)
                .arg(kMaxCells));
    return Split(std::move(state.table));
}

char CsvReader::guessDelimiter(QByteArrayView text)
{
    QByteArrayView sample = text.first(std::min(text.size(), kGuessSample));
    if (sample.size() < text.size()) { // whole lines only
        const qsizetype lastNewline = sample.lastIndexOf('\n');
        if (lastNewline > 0)
            sample = sample.first(lastNewline + 1);
    }
    char best = ',';
    int bestRows = 0;
    int bestCells = 0;
    for (const char delimiter : {',', ';', '\t'}) {
        const Split split = CsvReader::split(sample, delimiter);
        const CsvTable* table = split ? std::get_if<CsvTable>(&*split) : nullptr;
        if (!table)
            continue;
        QHash<int, int> rowsByCount;
        for (int row = 0; row < table->rowCount(); ++row)
            ++rowsByCount[table->cellCount(row)];
        int rows = 0;
        int cells = 0;
        for (auto it = rowsByCount.cbegin(); it != rowsByCount.cend(); ++it) {
            if (it.key() >= 2 && (it.value() > rows || (it.value() == rows && it.key() > cells))) {
                rows = it.value();
                cells = it.key();
            }
        }
        if (rows > bestRows || (rows == bestRows && rows > 0 && cells > bestCells)) {
            best = delimiter;
            bestRows = rows;
            bestCells = cells;
        }
    }
    return best;
}
