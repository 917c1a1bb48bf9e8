// The pairs file reader on any bytes, with either decimal separator (the
// first byte chooses): it returns rows or one of its messages and nothing
// else, never more rows or columns than the table holds, and never a cell
// longer than a cell holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/regression_state.h"
#include "ui/pairs_file.h"
#include "ui/platform/tstringgrid.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString separator = data[0] % 2 == 0 ? QStringLiteral(",") : QStringLiteral(".");
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const auto read = ParsePairsFile(bytes, QStringLiteral("fuzz.csv"), separator.front());
    if (const auto* file = std::get_if<PairsFile>(&read)) {
        if (file->reading.cells.rows.isEmpty() || file->reading.cells.rows.size() > engine::MaxPairs + 1) std::abort();
        for (const QStringList& row : file->reading.cells.rows) {
            if (row.size() > platform::StringGridModel::Columns) std::abort();
            for (const QString& cell : row)
                if (cell.size() > platform::TStringGrid::MaxCellLength) std::abort();
        }
    } else if (std::get<QString>(read).isEmpty()) {
        std::abort();
    }
    return 0;
}
