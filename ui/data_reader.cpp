#include "ui/data_reader.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <map>

namespace data_reader {

namespace {

constexpr int SampleLines = 500;   // lines that decide the separator
constexpr int PreviewLines = 20;
constexpr int MaxHeaderLines = 5;  // a name row and a units row, and some room

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0); }

QString Trimmed(QStringView field) {
    qsizetype start = 0, end = field.size();
    while (start < end && IsBlank(field[start])) ++start;
    while (end > start && IsBlank(field[end - 1])) --end;
    return field.mid(start, end - start).toString();
}

// Splits RFC 4180 records at line breaks outside quotes and fields at the
// separator outside quotes; fields are trimmed, and records of empty fields
// are skipped and counted. After maxRecords records the rest is only
// counted, never built.
struct Split {
    QList<QStringList> records;
    int blankLines = 0;
    int recordsLeftOut = 0;
};

Split SplitRecords(QStringView text, QChar separator, int maxRecords) {
    Split split;
    qsizetype pos = 0;
    const qsizetype end = text.size();
    while (pos < end) {
        // A line of blanks and separators only is counted without building
        // anything: a paste of millions of empty lines costs one pass.
        qsizetype scan = pos;
        while (scan < end && (IsBlank(text[scan]) || text[scan] == separator)) ++scan;
        if (scan == end || text[scan] == u'\n' || text[scan] == u'\r') {
            pos = scan;
            if (pos < end && text[pos] == u'\r') ++pos;
            if (pos < end && text[pos] == u'\n') ++pos;
            ++split.blankLines;
            continue;
        }
        const bool build = split.records.size() < maxRecords;
        QStringList fields;
        bool anyText = false;  // a record that is not built: whether it holds anything
        for (;;) {  // one field
            while (pos < end && text[pos] == u' ') ++pos;
            QString field;
            if (pos < end && text[pos] == u'"') {  // quoted: to the closing quote
                ++pos;
                for (; pos < end; ++pos) {
                    if (text[pos] == u'"') {
                        if (pos + 1 < end && text[pos + 1] == u'"') {
                            if (build) field += u'"';
                            ++pos;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (build)
                        field += text[pos];
                    else if (!IsBlank(text[pos]))
                        anyText = true;
                }
            }
            const qsizetype start = pos;
            while (pos < end && text[pos] != separator && text[pos] != u'\n' && text[pos] != u'\r') ++pos;
            if (build) {
                field += text.mid(start, pos - start);
                fields << Trimmed(field);
            } else {
                anyText = anyText || !Trimmed(text.mid(start, pos - start)).isEmpty();
            }
            if (pos < end && text[pos] == separator) {
                ++pos;
                continue;
            }
            break;
        }
        if (pos < end && text[pos] == u'\r') ++pos;
        if (pos < end && text[pos] == u'\n') ++pos;
        const bool empty = build ? std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); })
                                 : !anyText;
        if (empty) {  // a blank line, or a line of empty fields
            ++split.blankLines;
            continue;
        }
        if (build)
            split.records << fields;
        else
            ++split.recordsLeftOut;
    }
    return split;
}

// The number forms a block may use, the locale's first.
QList<NumberForm> Forms(QChar localeDecimal) {
    // The locale's decimal separator with and without grouping before the
    // other's: "1.234" under a "," locale is a thousand two hundred and
    // thirty-four, as a spreadsheet of that locale writes it.
    const QChar other = localeDecimal == u',' ? u'.' : u',';
    QList<NumberForm> forms;
    for (QChar decimal : {localeDecimal, other}) {
        forms << NumberForm{decimal, QChar()};
        for (QChar grouping : {QChar(decimal == u',' ? u'.' : u','), QChar(u' ')}) forms << NumberForm{decimal, grouping};
    }
    return forms;
}

const QRegularExpression& PatternOf(const NumberForm& form) {
    static std::map<std::pair<char16_t, char16_t>, QRegularExpression> patterns;
    const auto key = std::pair{form.decimal.unicode(), form.grouping.unicode()};
    auto found = patterns.find(key);
    if (found == patterns.end()) {
        const QString d = QRegularExpression::escape(QString(form.decimal));
        const QString integer = form.grouping.isNull()
                                    ? QStringLiteral("\\d+")
                                    : QStringLiteral("(?:\\d{1,3}(?:%1\\d{3})+|\\d+)")
                                          .arg(QRegularExpression::escape(QString(form.grouping)));
        const QString pattern =
            QStringLiteral("^[+-]?(?:%1(?:%2\\d*)?|%2\\d+)(?:[eE][+-]?\\d+)?$").arg(integer, d);
        found = patterns.emplace(key, QRegularExpression(pattern)).first;
    }
    return found->second;
}

bool Reads(const NumberForm& form, const QString& field) { return PatternOf(form).match(field).hasMatch(); }

bool LooksNumeric(const QString& field, const QList<NumberForm>& forms) {
    return std::any_of(forms.begin(), forms.end(), [&](const NumberForm& form) { return Reads(form, field); });
}

// "x [s]", "X (m)", "x/s" and "x" all name x.
QString NameOf(const QString& header) {
    QString name;
    for (QChar c : header.trimmed()) {
        if (!c.isLetterOrNumber() && c != u'_') break;
        name += c.toLower();
    }
    return name;
}

int ColumnCount(const QList<QStringList>& records) {
    qsizetype columns = 0;
    for (const QStringList& record : records) columns = std::max(columns, record.size());
    return static_cast<int>(columns);
}

QString FieldAt(const QStringList& record, int column) {
    return column < record.size() ? record[column] : QString();
}

// The separator that splits the most sample lines into one number (two or
// more) of fields; "," only where it cannot be a decimal comma in an
// unquoted field of a "," locale.
QChar GuessSeparator(QStringView text, QChar localeDecimal) {
    static const QRegularExpression dotDecimal(QStringLiteral("\\d\\.\\d"));
    const bool quoted = text.contains(u'"');
    const QStringView head = text.left(200000);
    const bool commaCandidate = quoted || localeDecimal != u',' || dotDecimal.match(head).hasMatch();
    QChar best = u'\t';
    int bestLines = 0;
    for (QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (candidate == u',' && !commaCandidate) continue;
        const Split sample = SplitRecords(head, candidate, SampleLines);
        std::map<qsizetype, int> counts;
        for (const QStringList& record : sample.records)
            if (record.size() >= 2) ++counts[record.size()];
        int lines = 0;
        for (const auto& [fields, n] : counts) lines = std::max(lines, n);
        if (lines > bestLines) {
            best = candidate;
            bestLines = lines;
        }
    }
    // Where no line splits into fields that hold anything, the separator
    // that is there at all: ";" lines are lines of empty fields.
    if (bestLines == 0)
        for (QChar candidate : {QChar(u'\t'), QChar(u';')})
            if (head.contains(candidate)) return candidate;
    return best;
}

struct Analysis {
    Dialect dialect;
    bool ambiguous = false;
    int numericColumns = 0;
};

// Everything but the separator, from the records.
Analysis Analyse(const QList<QStringList>& records, QChar localeDecimal) {
    const QList<NumberForm> forms = Forms(localeDecimal);
    Analysis analysis;
    Dialect& dialect = analysis.dialect;
    // Header lines: leading lines of names or units, holding no number in
    // a column whose last field is one (a column of dates or names below
    // makes no line a header), and text in at least one such column.
    if (!records.isEmpty()) {
        const QStringList& last = records.back();
        while (dialect.headerLines < std::min<qsizetype>(MaxHeaderLines, records.size() - 1)) {
            const QStringList& record = records[dialect.headerLines];
            bool text = false, number = false;
            for (qsizetype column = 0; column < record.size(); ++column) {
                if (record[column].isEmpty() || !LooksNumeric(FieldAt(last, static_cast<int>(column)), forms)) continue;
                (LooksNumeric(record[column], forms) ? number : text) = true;
            }
            if (!text || number) break;
            ++dialect.headerLines;
        }
    }
    const QList<QStringList> data = records.mid(dialect.headerLines);
    // The form that reads every field that looks like a number; where
    // several do and read some field differently, the block is ambiguous.
    QStringList numeric;
    for (const QStringList& record : data)
        for (const QString& field : record)
            if (!field.isEmpty() && LooksNumeric(field, forms)) numeric << field;
    QList<NumberForm> reading;
    int bestCount = -1;
    NumberForm best = forms.front();
    for (const NumberForm& form : forms) {
        const int count = static_cast<int>(std::count_if(numeric.begin(), numeric.end(), [&](const QString& f) { return Reads(form, f); }));
        if (count == numeric.size()) reading << form;
        if (count > bestCount) {
            bestCount = count;
            best = form;
        }
    }
    dialect.numbers = reading.isEmpty() ? best : reading.front();
    for (const NumberForm& other : reading)
        for (const QString& field : numeric)
            if (UserForm(field, other, localeDecimal) != UserForm(field, dialect.numbers, localeDecimal))
                analysis.ambiguous = true;

    const int columns = ColumnCount(records);
    QList<int> numericColumns;
    for (int column = 0; column < columns; ++column) {
        bool any = false, all = true;
        for (const QStringList& record : data) {
            const QString field = FieldAt(record, column);
            if (field.isEmpty()) continue;
            any = true;
            all = all && Reads(dialect.numbers, field);
        }
        if (any && all) numericColumns << column;
    }
    const QStringList names = dialect.headerLines > 0 ? records.front() : QStringList();
    // A first column of row names: under an empty name (R, pandas), or,
    // in a file without names, counting 0…n−1 or 1…n beside two more
    // numeric columns.
    if (columns >= 3) {
        if (!names.isEmpty() && FieldAt(names, 0).isEmpty()) dialect.rowNames = true;
        if (!dialect.rowNames && names.isEmpty() && numericColumns.size() >= 3 && numericColumns.front() == 0 &&
            !data.isEmpty()) {
            for (int origin : {0, 1}) {
                bool counts = true;
                for (qsizetype i = 0; counts && i < data.size(); ++i)
                    counts = FieldAt(data[i], 0) == QString::number(origin + i);
                dialect.rowNames = dialect.rowNames || counts;
            }
        }
    }
    if (dialect.rowNames) numericColumns.removeAll(0);
    analysis.numericColumns = static_cast<int>(numericColumns.size());
    const int first = dialect.rowNames ? 1 : 0;
    dialect.xColumn = first;
    dialect.yColumn = first + 1;
    int namedX = -1, namedY = -1;
    for (int column = first; column < names.size(); ++column) {
        const QString name = NameOf(names[column]);
        if (name == u"x" && namedX < 0) namedX = column;
        if (name == u"y" && namedY < 0) namedY = column;
    }
    if (namedX >= 0 && namedY >= 0) {
        dialect.xColumn = namedX;
        dialect.yColumn = namedY;
    } else if (numericColumns.size() >= 2) {
        dialect.xColumn = numericColumns[0];
        dialect.yColumn = numericColumns[1];
        if (numericColumns.size() > 2) analysis.ambiguous = true;
    }
    return analysis;
}

QString CellOf(const QString& field, const NumberForm& form, QChar localeDecimal) {
    if (field.isEmpty()) return field;
    return UserForm(field, form, localeDecimal).value_or(field);
}

// A cell longer than a cell holds is left empty, counted and named, never cut.
void AddCell(Reading& reading, QStringList& cells, QString cell, const Limits& limits) {
    if (cell.size() > limits.maxLength) {
        ++reading.fieldsTooLong;
        reading.tooLong.append({static_cast<int>(reading.rows.size()), static_cast<int>(cells.size())});
        cell.clear();
    }
    cells << cell;
}

}  // namespace

std::optional<QString> UserForm(const QString& field, const NumberForm& form, QChar localeDecimal) {
    if (!Reads(form, field)) return std::nullopt;
    QString cell;
    cell.reserve(field.size());
    for (QChar c : field) {
        if (!form.grouping.isNull() && c == form.grouping) continue;
        cell += c == form.decimal ? localeDecimal : c;
    }
    return cell;
}

std::optional<QString> DecodeFile(const QByteArray& bytes, bool* byteOrderMark) {
    const auto encoding = QStringConverter::encodingForData(bytes);  // by a byte-order mark
    QString text;
    bool mark = false;
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError()) return std::nullopt;
        mark = true;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a BOM is skipped
        text = utf8(bytes);
        mark = bytes.startsWith("\xEF\xBB\xBF");
        if (utf8.hasError()) {
            QStringDecoder windows("Windows-1252");
            if (!windows.isValid()) return std::nullopt;
            text = windows(bytes);
            mark = false;
        }
    }
    // Text has no NUL and no control characters but tab and line breaks.
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return std::nullopt;
    if (byteOrderMark) *byteOrderMark = mark;
    return text;
}

Reading ReadFile(QStringView text, QChar localeDecimal, const Limits& limits, const std::optional<Dialect>& chosen) {
    Reading reading;
    const QChar separator = chosen ? chosen->separator : GuessSeparator(text, localeDecimal);
    const Split split = SplitRecords(text, separator, limits.maxRows + MaxHeaderLines);
    reading.blankLines = split.blankLines;
    if (chosen) {
        reading.dialect = *chosen;
    } else {
        const Analysis analysis = Analyse(split.records, localeDecimal);
        reading.dialect = analysis.dialect;
        reading.ambiguous = analysis.ambiguous;
        reading.numericColumns = analysis.numericColumns;
    }
    reading.dialect.separator = separator;
    const Dialect& dialect = reading.dialect;
    reading.preview = split.records.mid(0, PreviewLines);
    if (dialect.headerLines > 0 && !split.records.isEmpty()) {
        const QStringList& names = split.records.front();
        reading.header = {FieldAt(names, dialect.xColumn), FieldAt(names, dialect.yColumn)};
    }
    const QList<QStringList> data = split.records.mid(dialect.headerLines);
    const int columns = ColumnCount(split.records) - (dialect.rowNames ? 1 : 0);
    reading.columnsLeftOut = std::max(0, columns - 2);
    for (const QStringList& record : data) {
        if (reading.rows.size() == limits.maxRows) {
            ++reading.rowsLeftOut;
            continue;
        }
        QStringList cells;
        for (int column : {dialect.xColumn, dialect.yColumn}) {
            AddCell(reading, cells, CellOf(FieldAt(record, column), dialect.numbers, localeDecimal), limits);
        }
        reading.rows << cells;
    }
    reading.rowsLeftOut += split.recordsLeftOut;
    return reading;
}

Reading ReadPaste(QStringView text, QChar localeDecimal, const Limits& limits) {
    Reading reading;
    const QChar separator = GuessSeparator(text, localeDecimal);
    const Split split = SplitRecords(text, separator, limits.maxRows + MaxHeaderLines);
    const Analysis analysis = Analyse(split.records, localeDecimal);
    Dialect dialect = analysis.dialect;
    dialect.separator = separator;
    // A block without one line of numbers is pasted as it stands.
    if (dialect.headerLines >= split.records.size()) dialect = Dialect{separator, {localeDecimal, QChar()}, 0, false};
    reading.dialect = dialect;
    reading.blankLines = split.blankLines;
    const int first = dialect.rowNames ? 1 : 0;
    for (const QStringList& record : split.records.mid(dialect.headerLines)) {
        if (reading.rows.size() == limits.maxRows) {
            ++reading.rowsLeftOut;
            continue;
        }
        QStringList cells;
        for (int column = first; column < record.size(); ++column) {
            if (column - first >= limits.maxColumns) {
                reading.columnsLeftOut = std::max(reading.columnsLeftOut, static_cast<int>(record.size()) - first - limits.maxColumns);
                break;
            }
            AddCell(reading, cells, CellOf(record[column], dialect.numbers, localeDecimal), limits);
        }
        reading.rows << cells;
    }
    reading.rowsLeftOut += split.recordsLeftOut;
    return reading;
}

}  // namespace data_reader
