// The paste path's reader on any text, with either decimal separator and
// any place in the table (the first two bytes choose): it never gives more
// rows or columns than fit from that place, never a cell longer than a cell
// holds, and never a number form that uses the field separator.
#include <cstdint>
#include <cstdlib>

#include "ui/data_io/data_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const QChar decimal = data[0] % 2 == 0 ? u',' : u'.';
    data_io::Limits limits;
    limits.maxRows = 1 + data[1] % 1000;
    limits.maxColumns = 1 + (data[1] >> 7);
    limits.maxLength = 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    const data_reader::Reading reading = data_reader::ReadPaste(text, decimal, limits);
    if (reading.cells.rows.size() > limits.maxRows) std::abort();
    for (const QStringList& row : reading.cells.rows) {
        if (row.size() > limits.maxColumns) std::abort();
        for (const QString& cell : row)
            if (cell.size() > limits.maxLength) std::abort();
    }
    if (!data_reader::FitsSeparator(reading.dialect.numbers, reading.dialect.separator, reading.quotedNumbers))
        std::abort();
    return 0;
}
