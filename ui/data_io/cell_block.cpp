/*
 * Turns pasted or loaded text into rows of fields and writes rows back as quoted text.
 * ReadCellBlock first lets ChooseSeparator scan the text for its separator, then has SplitRecords
 * cut it, and finally empties and records the fields that are too long. SplitRecords walks the
 * text with a single position that its steps advance, and goes on scanning what lies beyond the
 * limits so that it can be counted. Both scans must agree on where quotes open and close, or the
 * separator would be judged on other fields than those that are cut.
 */
#include "ui/data_io/cell_block.h"

#include <algorithm>
#include <vector>

namespace data_io {

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// The separator most lines hold outside quotes; ties go to the earlier
// candidate (the tab before the semicolon). The null character when no line
// holds any.
QChar ChooseSeparator(QStringView text, const QString& candidates) {
    std::vector<int> lines(static_cast<std::size_t>(candidates.size()), 0);
    std::vector<bool> inLine(lines.size(), false);
    const auto endLine = [&] {
        // A line counts once for each candidate it holds, however often: "a;b;c" adds one to the
        // semicolon. For CRLF this runs twice, but the second run finds no marks and adds nothing.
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
        // Only a quote at the start of a field opens quoting; in 5" it is plain text and must not
        // hide the separators after it.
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

CellBlock ReadCellBlock(QStringView text, const Limits& limits) {
    CellBlock block;
    if (text.isEmpty()) return block;
    // The comma is no candidate here, so "1,5" stays one field.
    const QChar separator = ChooseSeparator(text, QStringLiteral("\t;"));
    // No separator in any line (null): each line is one field.
    const Split split = SplitRecords(text, {.separator = separator,
                                            .maxRecords = limits.maxRows,
                                            .maxFields = limits.maxColumns,
                                            .maxLength = limits.maxLength});
    block.rowsLeftOut = split.recordsLeftOut;
    for (const SplitRecord& record : split.records) {
        QStringList fields = record.fields;
        for (qsizetype column = 0; column < fields.size(); ++column) {
            // SplitRecords keeps one character more than maxLength, which is what makes this test
            // work: with a limit of 10, a field of 50 characters arrives with 11 and is emptied,
            // while one of exactly 10 stays.
            if (fields[column].size() <= limits.maxLength) continue;
            ++block.fieldsTooLong;
            // The row is not appended yet, so the current size of rows is its index.
            block.tooLong.append({static_cast<int>(block.rows.size()), static_cast<int>(column)});
            fields[column].clear();
        }
        // Negative for rows within the limit, which the maximum with the initial 0 absorbs; 12
        // fields at a limit of 10 give 2.
        block.columnsLeftOut = std::max(block.columnsLeftOut, record.fieldCount - limits.maxColumns);
        block.rows.append(fields);
    }
    return block;
}

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0); }

QStringView TrimmedView(QStringView field) {
    qsizetype start = 0, end = field.size();
    while (start < end && IsBlank(field[start])) ++start;
    while (end > start && IsBlank(field[end - 1])) --end;
    return field.mid(start, end - start);
}

}  // namespace

Split SplitRecords(QStringView text, const SplitOptions& options) {
    Split split;
    const QChar separator = options.separator;
    const bool blanks = separator == u' ';
    const auto isSeparator = [&](QChar c) { return blanks ? IsBlank(c) : !separator.isNull() && c == separator; };
    const qsizetype keep = options.maxLength + 1;
    const auto trimmed = [&](QStringView field) { return options.trim ? TrimmedView(field) : field; };
    qsizetype pos = 0;
    const qsizetype end = text.size();
    int line = 1;
    bool afterBlank = false;
    const auto endLine = [&] {
        // Taking an optional CR and then an optional LF makes CRLF one line end, while two LFs
        // remain two.
        if (pos < end && text[pos] == u'\r') ++pos;
        if (pos < end && text[pos] == u'\n') ++pos;
        ++line;
    };
    while (pos < end) {
        // A line of blanks and separators only is counted without building
        // anything: a paste of millions of empty lines costs one pass.
        if (options.skipEmptyLines) {
            qsizetype scan = pos;
            while (scan < end && (IsBlank(text[scan]) || isSeparator(text[scan]))) ++scan;
            if (scan == end || IsLineBreak(text[scan])) {
                pos = scan;
                if (pos < end) endLine();
                ++split.emptyLines;
                afterBlank = true;
                continue;
            }
        }
        // Records past the limit are still scanned field by field, because a line break inside
        // quotes does not end a record.
        const bool build = split.records.size() < options.maxRecords;
        SplitRecord record;
        record.line = line;
        record.afterBlank = afterBlank;
        bool anyText = false;  // in fields that are not built
        // Leading blanks are no separator here; otherwise an indented line would start with an
        // empty field.
        if (blanks)
            while (pos < end && IsBlank(text[pos])) ++pos;
        for (;;) {  // one field
            // Only spaces are skipped, since a tab may be the separator. This lets a quote after
            // spaces still open a quoted field.
            if (options.trim)
                while (pos < end && text[pos] == u' ') ++pos;
            const bool kept = build && record.fields.size() < options.maxFields;
            QString field;
            bool quoted = false;
            if (pos < end && text[pos] == u'"') {  // quoted: to the closing quote, or the end
                quoted = true;
                for (++pos; pos < end; ++pos) {
                    const QChar c = text[pos];
                    if (c == u'"') {
                        if (pos + 1 < end && text[pos + 1] == u'"') {
                            if (kept && field.size() < keep) field += u'"';
                            ++pos;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    // The CR of a CRLF is passed over and its LF counted, so a quoted line break
                    // raises the line number once.
                    if (c == u'\n' || (c == u'\r' && !(pos + 1 < end && text[pos + 1] == u'\n'))) ++line;
                    if (kept) {
                        if (field.size() < keep) field += c;
                    } else if (!IsBlank(c)) {
                        anyText = true;
                    }
                }
            }
            // For a quoted field this is whatever follows the closing quote; it is joined to the
            // content, so "ab"c reads as abc.
            const qsizetype start = pos;
            while (pos < end && !isSeparator(text[pos]) && !IsLineBreak(text[pos])) ++pos;
            const QStringView rest = text.mid(start, pos - start);
            if (kept) {
                if (field.isEmpty()) {
                    field = trimmed(rest).left(keep).toString();
                } else {
                    field += rest.left(std::max<qsizetype>(0, keep - field.size()));
                    if (options.trim) field = TrimmedView(field).toString();
                }
                // The mask has 64 bits, and shifting by 64 or more would be undefined.
                if (quoted && record.fields.size() < 64) record.quoted |= quint64(1) << record.fields.size();
                record.fields << field;
            } else {
                anyText = anyText || !TrimmedView(rest).isEmpty();
            }
            ++record.fieldCount;
            if (pos < end && isSeparator(text[pos])) {
                // After a single-character separator another field always follows, even an empty
                // one at the end of the text: "a;" has two fields.
                if (!blanks) {
                    ++pos;
                    continue;
                }
                while (pos < end && IsBlank(text[pos])) ++pos;
                // Trailing blanks open no further field: "1 2 " has two.
                if (pos < end && !IsLineBreak(text[pos])) continue;
            }
            break;
        }
        endLine();
        // Catches lines the scan above lets through, such as one holding only "" in quotes. Where
        // the record was not built its field list is empty, so anyText alone decides.
        if (options.skipEmptyLines && !anyText &&
            std::all_of(record.fields.begin(), record.fields.end(), [](const QString& f) { return f.isEmpty(); })) {
            ++split.emptyLines;  // a line of empty fields
            afterBlank = true;
            continue;
        }
        afterBlank = false;
        if (build)
            split.records << record;
        else
            ++split.recordsLeftOut;
    }
    return split;
}

QString FormatCellBlock(const CellRows& rows, const CellBlockFormat& format) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row) {
            // Each of these characters would otherwise split or alter the field when read back;
            // a"b is written as "a""b".
            if (field.contains(format.separator) || field.contains(u'\n') || field.contains(u'\r') ||
                field.contains(u'"'))
                fields.append(u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"');
            else
                fields.append(field);
        }
        lines.append(fields.join(format.separator));
    }
    QString text = lines.join(format.lineEnd);
    // Without rows the text stays empty, since a lone line end would read back as a row.
    if (format.endsWithLineEnd && !lines.isEmpty()) text += format.lineEnd;
    return text;
}

}  // namespace data_io
