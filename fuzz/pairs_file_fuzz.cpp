// The pairs file reader on any bytes, with either decimal separator (the
// first byte chooses): it returns rows or one of its messages and nothing
// else, never more rows or columns than the table holds, and never a cell
// longer than a cell holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/data_io/pairs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString separator = data[0] % 2 == 0 ? QStringLiteral(",") : QStringLiteral(".");
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const data_io::Limits limits{1000, 2, 32767};
    const QString path = QStringLiteral("fuzz.csv");
    const auto read = DecodePairsFile(bytes, path).Then(
        [&](const PairsText& text) { return ReadPairs(text, path, separator.front(), limits); });
    if (read) {
        const data_io::CellRows& rows = read->cells.rows;
        if (rows.isEmpty() || rows.size() > limits.maxRows + 1) std::abort();
        for (const QStringList& row : rows) {
            if (row.size() > limits.maxColumns) std::abort();
            for (const QString& cell : row)
                if (cell.size() > limits.maxLength) std::abort();
        }
    } else if (read.Message().isEmpty()) {
        std::abort();
    }
    return 0;
}
