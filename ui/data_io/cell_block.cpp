#include "ui/data_io/cell_block.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// The length of the line break at i (2 for CRLF).
qsizetype LineBreakLength(QStringView text, qsizetype i) {
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

// The separator most lines hold outside quotes; ties go to the earlier
// candidate. The null character when no line holds any.
QChar ChooseSeparator(QStringView text, const QString& candidates) {
    std::vector<int> lines(static_cast<std::size_t>(candidates.size()), 0);
    std::vector<bool> inLine(lines.size(), false);
    const auto endLine = [&] {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (inLine[k]) ++lines[k];
            inLine[k] = false;
        }
    };
    bool quoted = false;
    bool fieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        if (IsLineBreak(c)) {
            endLine();
            fieldStart = true;
            continue;
        }
        fieldStart = false;
        if (const qsizetype k = candidates.indexOf(c); k >= 0) {
            inLine[static_cast<std::size_t>(k)] = true;
            fieldStart = true;  // a quote may open the next field
        }
    }
    endLine();
    const auto best = std::max_element(lines.begin(), lines.end());  // the first of equals
    if (best == lines.end() || *best == 0) return QChar();
    return candidates[best - lines.begin()];
}

}  // namespace

CellBlock ReadCellBlock(QStringView text, const CellBlockLimits& limits) {
    CellBlock block;
    if (text.isEmpty()) return block;
    const QChar separator = ChooseSeparator(text, limits.separators);

    qsizetype i = 0;
    int row = 0;
    while (i < text.size()) {
        const bool keptRow = row < limits.maxRows;
        QStringList fields;
        int column = 0;
        // One row: fields until a line break outside quotes or the end.
        while (true) {
            const bool keptField = keptRow && column < limits.maxColumns;
            QString field;
            qsizetype length = 0;
            const auto append = [&](QStringView piece) {
                length += piece.size();
                if (keptField && length <= limits.maxLength) field += piece;
            };
            if (i < text.size() && text[i] == u'"') {
                ++i;
                while (i < text.size()) {
                    const qsizetype quote = text.indexOf(u'"', i);
                    if (quote < 0) {  // unclosed: the rest is the field
                        append(text.mid(i));
                        i = text.size();
                        break;
                    }
                    append(text.mid(i, quote - i));
                    i = quote + 1;
                    if (i < text.size() && text[i] == u'"') {
                        append(u"\"");
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the
            // separator or the line end.
            qsizetype end = i;
            while (end < text.size() && (separator.isNull() || text[end] != separator) && !IsLineBreak(text[end])) ++end;
            append(text.mid(i, end - i));
            i = end;
            if (keptField) {
                if (length > limits.maxLength) {
                    ++block.fieldsTooLong;
                    block.tooLong.append({row, column});
                    field.clear();
                }
                fields.append(field);
            }
            ++column;
            if (i < text.size() && text[i] == separator && !separator.isNull()) {
                ++i;
                continue;
            }
            break;
        }
        if (i < text.size()) i += LineBreakLength(text, i);
        if (keptRow) {
            block.rows.append(fields);
            block.columnsLeftOut = std::max(block.columnsLeftOut, column - limits.maxColumns);
        } else {
            ++block.rowsLeftOut;
        }
        ++row;
    }
    return block;
}

QString FormatCellBlock(const CellRows& rows, const CellBlockFormat& format) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row) {
            if (field.contains(format.separator) || field.contains(u'\n') || field.contains(u'\r') ||
                field.contains(u'"'))
                fields.append(u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"');
            else
                fields.append(field);
        }
        lines.append(fields.join(format.separator));
    }
    QString text = lines.join(format.lineEnd);
    if (format.endsWithLineEnd && !lines.isEmpty()) text += format.lineEnd;
    return text;
}

}  // namespace platform
