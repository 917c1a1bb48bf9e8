#include "ui/data_io/data_reader.h"

#include <QLocale>

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace data_reader {

namespace {

constexpr int SampleLines = 500;   // lines that decide the separator
constexpr qsizetype SampleChars = 200000;
constexpr int PreviewLines = 20;
constexpr int MaxTrailingLines = 64;
constexpr char16_t Blanks = u' ';  // the separator that stands for runs of blanks

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A line as the reader sees it: its split, and which forms read each of its
// first MaxColumns fields (bit f: KnownForms()[f] reads it).
struct Record : data_io::SplitRecord {
    std::array<quint8, MaxColumns> forms{};
    // Fields whose text was rewritten to be read (a sign in another form, a
    // unit stripped): the column, the field as it stood and the unit.
    struct Rewritten {
        int column;
        QString original, unit;
    };
    QList<Rewritten> rewritten;
};

struct ReaderLines {
    QList<Record> records;
    int blankLines = 0;
    int recordsLeftOut = 0;
};

// The reader's lines from cell_block's split: fields trimmed, lines of empty
// fields skipped and counted, at most MaxColumns fields a line built.
ReaderLines ReaderLinesOf(QStringView text, QChar separator, int maxRecords, qsizetype maxLength) {
    const data_io::Split lines = data_io::SplitRecords(
        text, {.separator = separator, .trim = true, .skipEmptyLines = true, .maxRecords = maxRecords,
               .maxFields = MaxColumns, .maxLength = maxLength});
    ReaderLines split;
    split.blankLines = lines.emptyLines;
    split.recordsLeftOut = lines.recordsLeftOut;
    split.records.reserve(lines.records.size());
    for (const data_io::SplitRecord& line : lines.records) split.records.push_back(Record{line, {}, {}});
    return split;
}

// Whether form reads the field as a number, by ParseNumber's grammar: a
// sign, digits, the decimal separator with digits (digits or the separator
// at least: "," alone is 0), an exponent ("e", a sign, digits while it is
// below 500). Where
// the form groups, the digits before the separator may come in groups of
// three after a first group of one to three that does not start with 0
// ("1.250", never "0.125" or "12.5"), and a grouped number has no exponent.
// A hand-written scan: one per form and field, called for every field a
// block has, and far cheaper than a pattern.
bool Reads(const NumberForm& form, QStringView f) {
    const qsizetype n = f.size();
    qsizetype i = 0;
    if (i < n && (f[i] == u'+' || f[i] == u'-')) ++i;
    const qsizetype integerStart = i;
    while (i < n && IsDigit(f[i])) ++i;
    const qsizetype integerDigits = i - integerStart;
    bool grouped = false;
    if (!form.grouping.isNull() && integerDigits >= 1 && integerDigits <= 3 && f[integerStart] != u'0') {
        while (i + 3 < n && f[i] == form.grouping && IsDigit(f[i + 1]) && IsDigit(f[i + 2]) && IsDigit(f[i + 3]) &&
               (i + 4 == n || !IsDigit(f[i + 4]))) {
            i += 4;
            grouped = true;
        }
    }
    bool separator = false;
    if (i < n && f[i] == form.decimal) {
        separator = true;
        ++i;
        while (i < n && IsDigit(f[i])) ++i;
    }
    if (integerDigits == 0 && !separator) return false;
    if (i < n && (f[i] == u'e' || f[i] == u'E')) {
        if (grouped) return false;
        ++i;
        if (i < n && (f[i] == u'+' || f[i] == u'-')) ++i;
        // No digit at all is an exponent of 0; digits go on only while the
        // exponent is below 500, as ParseNumber reads them.
        int exponent = 0;
        while (i < n && IsDigit(f[i]) && exponent < 500) exponent = exponent * 10 + (f[i++].unicode() - u'0');
        if (i < n && IsDigit(f[i])) return false;
    }
    return i == n;
}

quint8 FormsReading(QStringView field) {
    quint8 forms = 0;
    if (field.isEmpty()) return forms;
    const QList<NamedForm>& known = KnownForms();
    for (qsizetype f = 0; f < known.size(); ++f)
        if (Reads(known[f].form, field)) forms |= quint8(1u << f);
    return forms;
}

// The minus signs typography and other programs use (U+2212, the dashes
// U+2012 to U+2015, the small and the full-width hyphen-minus), and the
// full-width plus.
bool IsMinus(QChar c) {
    const char16_t u = c.unicode();
    return u == u'-' || u == 0x2212 || (u >= 0x2012 && u <= 0x2015) || u == 0xFE63 || u == 0xFF0D;
}

// A number in a form the grammar does not take, rewritten into one it does:
// another minus or plus sign, accounting parentheses "(1.520,50)", a
// trailing minus "1.520,50-", Fortran's exponent "0.47D+01", a no-break or
// narrow space between digit groups, the Swiss apostrophe "1’250.00".
// Nothing where the field needs none of this.
std::optional<QString> Rewritten(QStringView field) {
    QString text = field.toString();  // the split trimmed it of blanks; a line break stays a word's
    if (text.contains(u'\n') || text.contains(u'\r')) return std::nullopt;
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    if (text.size() > 2 && text.front() == u'(' && text.back() == u')') {
        negative = true;
        text = text.mid(1, text.size() - 2);
    } else if (text.size() > 1 && IsMinus(text.back()) && IsDigit(text[text.size() - 2])) {
        negative = true;
        text.chop(1);
    }
    if (!text.isEmpty() && IsMinus(text.front()) && text.front() != u'-') text[0] = u'-';
    if (!text.isEmpty() && text.front() == QChar(0xFF0B)) text[0] = u'+';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == 0x00A0 || u == 0x202F || u == 0x2009) text[i] = u' ';
        if (u == 0x2019) text[i] = u'\'';
        // Fortran's D exponent, between a digit and a signed or bare exponent.
        if ((u == u'D' || u == u'd') && i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() &&
            (IsDigit(text[i + 1]) || text[i + 1] == u'+' || text[i + 1] == u'-'))
            text[i] = u'E';
    }
    if (negative) {
        if (text.startsWith(u'-') || text.startsWith(u'+')) return std::nullopt;  // two signs
        text.prepend(u'-');
    }
    if (text == field) return std::nullopt;
    return text;
}

// A unit, a currency or a percent sign before or after a number: "50 g",
// "2,45 cm", "1.250,00 €", "€ 12", "12 %", "2,1%", "3 mg/L". The number and
// the unit; nothing where the field is no such thing.
std::optional<std::pair<QString, QString>> WithUnit(QStringView field) {
    static const QRegularExpression suffix(QStringLiteral(
        R"(^([(+\-\x{2212}\x{2012}-\x{2015}]?[\d.,'\x{2019} \x{00A0}\x{202F}]*\d[)\-\x{2212}]?)\s?)"
        R"(((?:[%\x{2030}\p{Sc}]|[\p{L}\x{00B5}\x{00B0}][\p{L}\x{00B5}\x{00B0}/\d\x{00B2}\x{00B3}]{0,7}))\z)"));
    static const QRegularExpression prefix(QStringLiteral(
        R"(^(\p{Sc})\s?([(+\-\x{2212}]?[\d.,'\x{2019} \x{00A0}\x{202F}]*\d[)\-\x{2212}]?)\z)"));
    const QString text = field.toString();
    if (const QRegularExpressionMatch m = suffix.match(text); m.hasMatch()) {
        // An exponent is no unit: "1.5e", "2E" and "1e5000" stay as they are.
        static const QRegularExpression exponent(QStringLiteral("^[eEdD][+-]?\\d*$"));
        if (exponent.match(m.captured(2)).hasMatch()) return std::nullopt;
        return std::pair{m.captured(1), m.captured(2)};
    }
    if (const QRegularExpressionMatch m = prefix.match(text); m.hasMatch()) return std::pair{m.captured(2), m.captured(1)};
    return std::nullopt;
}

// A text that is a number in a form no known form reads, which a person
// would still take for one: it starts, after a sign, a parenthesis or a
// currency, with a digit or a separator and a digit, and holds no run of
// more than four letters. Such a line is data with a bad cell, not a
// header or a note.
bool LooksLikeNumber(QStringView field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (IsMinus(field[i]) || field[i] == u'+' || field[i] == u'(' || field[i].category() == QChar::Symbol_Currency ||
                     field[i] == u' '))
        ++i;
    if (i < n && (field[i] == u'.' || field[i] == u',')) ++i;
    if (i >= n || !IsDigit(field[i])) return false;
    int run = 0;
    for (; i < n; ++i) {
        run = field[i].isLetter() ? run + 1 : 0;
        if (run > 4) return false;
    }
    return true;
}

void Classify(QList<Record>& records) {
    for (Record& record : records)
        for (qsizetype c = 0; c < record.fields.size(); ++c) {
            QString& field = record.fields[c];
            record.forms[c] = FormsReading(field);
            if (record.forms[c] || field.isEmpty()) continue;
            QString unit;
            std::optional<QString> number = Rewritten(field);
            if (!number || !FormsReading(*number)) {
                number.reset();
                if (const auto split = WithUnit(field)) {
                    const std::optional<QString> rewritten = Rewritten(split->first);
                    number = rewritten.value_or(split->first);
                    unit = split->second;
                    if (!FormsReading(*number)) number.reset();
                }
            }
            if (!number) continue;
            record.rewritten.push_back({static_cast<int>(c), field, unit});
            field = *number;
            record.forms[c] = FormsReading(field);
        }
}

int IndexOf(const NumberForm& form) {
    const QList<NamedForm>& known = KnownForms();
    for (qsizetype f = 0; f < known.size(); ++f)
        if (known[f].form == form) return static_cast<int>(f);
    return 0;
}

// The forms in the order a guess prefers them: the locale's decimal
// separator without and with grouping before the other's. "1.250" under a
// "," locale is a thousand two hundred and fifty, as a spreadsheet of that
// locale writes it; the preview asks where the block allows both.
QList<int> Preference(QChar localeDecimal) {
    const QChar other = localeDecimal == u',' ? u'.' : u',';
    QList<int> order;
    for (QChar decimal : {localeDecimal, other})
        for (QChar grouping : {QChar(), other == decimal ? localeDecimal : other, QChar(u' '), QChar(u'\'')})
            if (const NumberForm form{decimal, grouping}; std::any_of(KnownForms().begin(), KnownForms().end(),
                                                                       [&](const NamedForm& k) { return k.form == form; }))
                order << IndexOf(form);
    return order;
}

// "x [s]", "X (m)", "x/s" and "x" all name x.
QString NameOf(const QString& header) {
    QString name;
    for (QChar c : header.trimmed()) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'#') break;
        name += c.toLower();
    }
    return name;
}

// The names loggers, spreadsheets and R give a column of row numbers.
bool NamesRowNumbers(const QString& header) {
    static const QStringList names{QStringLiteral("nr"),     QStringLiteral("no"),    QStringLiteral("nummer"),
                                   QStringLiteral("index"),  QStringLiteral("idx"),   QStringLiteral("#"),
                                   QStringLiteral("id"),     QStringLiteral("messung"), QStringLiteral("zeile"),
                                   QStringLiteral("row"),    QStringLiteral("lfd"),   QStringLiteral("punkt")};
    const QString name = NameOf(header);
    return header.trimmed().isEmpty() || names.contains(name);
}

QString FieldAt(const Record& record, int column) {
    return column < record.fields.size() ? record.fields[column] : QString();
}
quint8 FormsAt(const Record& record, int column) { return column < record.fields.size() ? record.forms[column] : 0; }

// The separator that splits the most sample lines holding a number into one
// number (two or more) of fields; "," only where it cannot be a decimal
// comma of a "," locale; runs of blanks only where none of these splits.
QChar GuessSeparator(QStringView text, QChar localeDecimal, qsizetype maxLength) {
    static const QRegularExpression dotDecimal(QStringLiteral("\\d\\.\\d"));
    const QStringView head = text.left(SampleChars);
    const bool quoted = head.contains(u'"');
    const bool commaCandidate = quoted || localeDecimal != u',' || dotDecimal.match(head).hasMatch();
    // How many lines split into the most frequent number of fields, among
    // the lines with a number and among all lines.
    const auto score = [&](QChar candidate) {
        ReaderLines sample = ReaderLinesOf(head, candidate, SampleLines, maxLength);
        std::map<int, int> withNumber, all;
        for (const Record& record : sample.records) {
            if (record.fieldCount < 2) continue;
            ++all[record.fieldCount];
            if (std::any_of(record.fields.begin(), record.fields.end(), [](const QString& f) {
                    return FormsReading(f) != 0 || Rewritten(f) || WithUnit(f);
                }))
                ++withNumber[record.fieldCount];
        }
        const auto most = [](const std::map<int, int>& counts) {
            int lines = 0;
            for (const auto& [fields, n] : counts) lines = std::max(lines, n);
            return lines;
        };
        return std::pair{most(withNumber), most(all)};
    };
    // Runs of blanks that split every line holding a number into the same
    // fields (two or more), each a number in one form, at least one with a
    // decimal comma or a group: gfortran's decimal='comma', R's
    // write.table(dec = ","), its console, "1,234.5 2,345.25". Then "," is
    // no separator, whatever the locale.
    {
        const ReaderLines sample = ReaderLinesOf(head, QChar(Blanks), SampleLines, maxLength);
        int width = -1, lines = 0;
        quint8 common = 0xFF;
        bool comma = false, uniform = true;
        for (const Record& record : sample.records) {
            bool anyNumber = false;
            for (const QString& f : record.fields) anyNumber = anyNumber || FormsReading(f) != 0;
            if (!anyNumber) continue;  // names and notes
            if (width < 0) width = static_cast<int>(record.fields.size());
            if (record.fields.size() != width || width < 2) {
                uniform = false;
                break;
            }
            quint8 forms = 0xFF;
            for (const QString& f : record.fields) {
                if (IsMissing(f)) continue;
                forms &= FormsReading(f);
                comma = comma || f.contains(u',');
            }
            common &= forms;
            ++lines;
        }
        if (uniform && lines > 0 && common != 0 && comma) return QChar(Blanks);
    }
    QChar best = u'\t';
    std::pair<int, int> bestScore{0, 0};
    for (QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (candidate == u',' && !commaCandidate) continue;
        if (const auto lines = score(candidate); lines > bestScore) {
            best = candidate;
            bestScore = lines;
        }
    }
    if (bestScore.first > 0) return best;
    if (score(QChar(Blanks)).first > 0) return QChar(Blanks);
    if (bestScore.second > 0) return best;
    // Where no line splits into fields that hold anything, the separator
    // that is there at all: ";" lines are lines of empty fields.
    for (QChar candidate : {QChar(u'\t'), QChar(u';')})
        if (head.contains(candidate)) return candidate;
    return best;
}

struct Analysis {
    Dialect dialect;
    bool anyNumber = false;
    bool ambiguousColumns = false, ambiguousNumbers = false, quotedNumbers = false;
    int dataEnd = 0;   // records from dialect.headerLines up to here are the data
    QStringList names; // the names line, a row-name column's empty name added where R leaves it out
    QStringList namingLine;  // of two names lines, the one that names x and y, where one does
    std::map<int, NumberForm> columnForms;  // columns that write their numbers in a form of their own
    QList<int> numericColumns;  // row names excluded
    int width = 0;     // the data's number of fields
};

bool IsExcludedColumn(const QString& name) {
    return name.trimmed().compare(QLatin1String(ExcludedColumn), Qt::CaseInsensitive) == 0;
}

// Everything but the separator, from the records.
Analysis Analyse(const QList<Record>& records, QChar localeDecimal, QChar separator,
                 const std::optional<Dialect>& chosen) {
    Analysis analysis;
    Dialect& dialect = analysis.dialect;
    dialect.separator = separator;
    dialect.numbers = {localeDecimal, QChar()};
    const QList<NamedForm>& known = KnownForms();
    const int count = static_cast<int>(records.size());

    // The forms the block can use: none that uses the separator itself
    // unless the block quotes its numbers.
    for (const Record& record : records)
        for (qsizetype c = 0; c < record.fields.size(); ++c)
            if ((record.quoted >> c & 1) && record.forms[c]) analysis.quotedNumbers = true;
    quint8 allowed = 0;
    for (qsizetype f = 0; f < known.size(); ++f)
        if (FitsSeparator(known[f].form, separator, analysis.quotedNumbers)) allowed |= quint8(1u << f);
    if (chosen) allowed = quint8(1u << IndexOf(chosen->numbers));
    const auto numbers = [&](const Record& record) {
        int n = 0;
        for (qsizetype c = 0; c < record.fields.size(); ++c) n += (record.forms[c] & allowed) != 0;
        return n;
    };

    // The data's width: the most frequent number of fields among lines with
    // the most numbers any line has (two at most).
    int most = 0;
    for (const Record& record : records) most = std::max(most, std::min(2, numbers(record)));
    if (most == 0) {  // no number anywhere: the block as it stands, in a form that fits the separator
        dialect.numbers = chosen ? chosen->numbers : NumberForm{localeDecimal, QChar()};
        if (!chosen && !(allowed >> IndexOf(dialect.numbers) & 1))
            for (int f : Preference(localeDecimal))
                if (allowed >> f & 1) {
                    dialect.numbers = known[f].form;
                    break;
                }
        analysis.dataEnd = count;
        return analysis;
    }
    analysis.anyNumber = true;
    std::map<int, int> widths;
    for (const Record& record : records)
        if (numbers(record) >= most) ++widths[static_cast<int>(record.fields.size())];
    int width = 0, widthLines = 0;
    for (const auto& [w, n] : widths)
        if (n >= widthLines) std::tie(width, widthLines) = std::pair{w, n};
    analysis.width = width;

    // A column is numeric where more lines of that width hold a number in
    // it than a word; missing values do not vote.
    const auto numericColumns = [&](quint8 forms) {
        QList<int> columns;
        for (int c = 0; c < width; ++c) {
            int numbersIn = 0, words = 0;
            for (const Record& record : records) {
                if (record.fields.size() != width || numbers(record) < most) continue;
                if (FormsAt(record, c) & forms)
                    ++numbersIn;
                else if (!IsMissing(FieldAt(record, c)))
                    ++words;
            }
            if (numbersIn > words) columns << c;
        }
        return columns;
    };
    QList<int> numeric = numericColumns(allowed);
    // The program's own file: its first line names x, y and the marks of
    // pairs left out. It reads as x, y and the marks, whatever x is named
    // and whatever it holds; a mark is no number that decides a data line.
    const bool ownFile =
        !chosen && records.front().fields.size() == 3 && IsExcludedColumn(records.front().fields[2]);
    if (ownFile) numeric.removeAll(2);
    // A data line holds a number or a missing value in every numeric
    // column, and a number in one at least.
    // A number in a form no known form reads ("1,250.00 kg" beside
    // "1.250,00 €") is a bad cell of a data line, which "Rechnen" names; only
    // a line that is text in every numeric column is no data.
    const auto isData = [&](const Record& record) {
        bool any = false;
        for (int c : numeric) {
            if ((FormsAt(record, c) & allowed) || LooksLikeNumber(FieldAt(record, c)))
                any = true;
            else if (!IsMissing(FieldAt(record, c)))
                return false;
        }
        return any;
    };
    int first = -1, last = -1;
    for (int r = 0; r < count; ++r)
        if (isData(records[r])) {
            if (first < 0) first = r;
            last = r;
        }
    if (first < 0) first = last = 0;
    dialect.headerLines = std::min(first, MaxLeadingLines);
    first = dialect.headerLines;
    analysis.dataEnd = last + 1;

    // The names: the line right above the data, without a blank line
    // between, of the data's width (or one less, as R writes its row names'
    // header) and without a number; a line of the same kind above it joins
    // in ("Position / x [mm]", as pandas writes two levels of names), and a
    // line of units in brackets under the names joins them ("Zeit [s]").
    QList<int> nameLines;  // from the line right above the data upwards
    for (int r = first - 1; r >= 0 && first - r <= 2; --r) {
        const Record& record = records[r];
        const int w = static_cast<int>(record.fields.size());
        if (records[r + 1].afterBlank || numbers(record) > 0 || (w != width && !(w == width - 1 && width >= 3))) break;
        nameLines << r;
    }
    const auto fieldsOf = [&](int line) {
        QStringList fields = records[line].fields;
        if (fields.size() == width - 1) fields.prepend(QString());
        // numpy's savetxt writes its names as a comment: "# x,y".
        if (QString& first = fields.front(); first.startsWith(QStringLiteral("# "))) first = first.mid(2).trimmed();
        return fields;
    };
    const auto unitsOnly = [](const QStringList& fields) {
        bool any = false;
        for (const QString& f : fields) {
            if (f.trimmed().isEmpty()) continue;
            const QString t = f.trimmed();
            if (!((t.startsWith(u'[') && t.endsWith(u']')) || (t.startsWith(u'(') && t.endsWith(u')')))) return false;
            any = true;
        }
        return any;
    };
    int namesLine = nameLines.isEmpty() ? -1 : nameLines.front();
    if (namesLine >= 0) {
        analysis.names = fieldsOf(namesLine);
        if (nameLines.size() == 2) {
            const QStringList upper = fieldsOf(nameLines[1]), lower = analysis.names;
            const bool units = unitsOnly(lower);
            // x and y are named by whichever line names them.
            const auto namesXY = [](const QStringList& names) {
                return std::any_of(names.begin(), names.end(), [](const QString& n) { return NameOf(n) == u"x"; }) &&
                       std::any_of(names.begin(), names.end(), [](const QString& n) { return NameOf(n) == u"y"; });
            };
            analysis.namingLine = namesXY(lower) ? lower : namesXY(upper) ? upper : QStringList();
            for (int c = 0; c < analysis.names.size(); ++c) {
                const QString top = upper.value(c).trimmed(), bottom = lower.value(c).trimmed();
                if (units)
                    analysis.names[c] = (top + u' ' + bottom).trimmed();
                else if (!top.isEmpty() && top != bottom)
                    analysis.names[c] = bottom.isEmpty() ? top : top + QStringLiteral(" / ") + bottom;
            }
            namesLine = nameLines[1];
        }
    }

    // The number form that reads every number of the data; where several
    // do and read some number differently, the block is ambiguous.
    quint8 readingAll = allowed;
    std::array<int, 8> readCounts{};
    int numberFields = 0;
    for (int r = first; r < analysis.dataEnd; ++r) {
        const Record& record = records[r];
        for (qsizetype c = 0; c < record.fields.size(); ++c) {
            const quint8 forms = record.forms[c] & allowed;
            if (!forms) continue;
            ++numberFields;
            readingAll &= forms;
            for (qsizetype f = 0; f < known.size(); ++f) readCounts[f] += forms >> f & 1;
        }
    }
    int chosenForm = -1;
    for (int f : Preference(localeDecimal))
        if (readingAll >> f & 1) {
            chosenForm = f;
            break;
        }
    if (chosenForm < 0) {  // no form reads every number: the one that reads the most
        for (int f : Preference(localeDecimal))
            if ((allowed >> f & 1) && (chosenForm < 0 || readCounts[f] > readCounts[chosenForm])) chosenForm = f;
    }
    // Where the locale's grouped reading and a plain decimal one both read
    // every number, and every number has exactly three digits after its one
    // separator ("1.250", "2.125": what printf's "%.3f" writes, never a
    // number with two groups), the decimal reading fits the writer better:
    // it becomes the default, and the preview still asks.
    if (chosenForm >= 0 && !known[chosenForm].form.grouping.isNull() && !chosen) {
        const QChar mark = known[chosenForm].form.grouping;
        const int plain = IndexOf({mark, QChar()});
        bool printed = readingAll >> plain & 1;
        for (int r = first; printed && r < analysis.dataEnd; ++r)
            for (qsizetype c = 0; printed && c < records[r].fields.size(); ++c) {
                if (!(records[r].forms[c] & allowed)) continue;
                const QString& field = records[r].fields[c];
                const qsizetype at = field.indexOf(mark);
                printed = at >= 0 && field.indexOf(mark, at + 1) < 0 && field.size() - at - 1 == 3 &&
                          std::all_of(field.begin() + at + 1, field.end(), [](QChar d) { return IsDigit(d); });
            }
        if (printed) chosenForm = plain;
    }
    dialect.numbers = known[chosenForm].form;
    for (int f = 0; f < known.size() && numberFields > 0 && !analysis.ambiguousNumbers; ++f) {
        if (f == chosenForm || !(readingAll >> f & 1)) continue;
        for (int r = first; r < analysis.dataEnd && !analysis.ambiguousNumbers; ++r)
            for (const QString& field : records[r].fields)
                if (UserForm(field, known[f].form, localeDecimal) != UserForm(field, dialect.numbers, localeDecimal)) {
                    analysis.ambiguousNumbers = true;
                    break;
                }
    }
    // Where no form reads every number, but each numeric column is read
    // whole by one ("1,250.00" beside "48.250,40"), each column keeps its
    // own; otherwise the preview asks.
    if (readingAll == 0 && !chosen) {
        std::map<int, int> forms;
        bool each = true;
        for (int c : numeric) {
            quint8 column = allowed;
            for (int r = first; r < analysis.dataEnd; ++r)
                if (const quint8 f = FormsAt(records[r], c) & allowed) column &= f;
            int form = -1;
            for (int f : Preference(localeDecimal))
                if (column >> f & 1) {
                    form = f;
                    break;
                }
            if (form < 0) each = false;
            forms[c] = form;
        }
        if (each) {
            quint8 union_ = 0;
            for (const auto& [c, f] : forms) {
                analysis.columnForms[c] = known[f].form;
                union_ |= quint8(1u << f);
            }
            numeric = numericColumns(union_);
        } else {
            analysis.ambiguousNumbers = true;
            numeric = numericColumns(quint8(1u << chosenForm));
        }
    } else {
        numeric = numericColumns(quint8(1u << chosenForm));
    }
    if (ownFile) numeric.removeAll(2);

    // Row names: under an empty name (R, pandas), or a first column that
    // counts 1…n or 0…n−1, unnamed or named as row numbers are, beside two
    // more numeric columns.
    if (width >= 3 && !ownFile) {
        if (!analysis.names.isEmpty() && analysis.names.front().trimmed().isEmpty()) dialect.rowNames = true;
        const bool candidate = !numeric.isEmpty() && numeric.front() == 0 && numeric.size() >= 3 &&
                               (analysis.names.isEmpty() || NamesRowNumbers(analysis.names.front()));
        if (!dialect.rowNames && candidate) {
            for (int origin : {0, 1}) {
                bool counts = true;
                int i = 0;
                for (int r = first; counts && r < analysis.dataEnd; ++r) {
                    if (!isData(records[r])) continue;
                    counts = FieldAt(records[r], 0) == QString::number(origin + i++);
                }
                dialect.rowNames = dialect.rowNames || (counts && i > 0);
            }
        }
    }
    if (dialect.rowNames) numeric.removeAll(0);
    // The program's mark of pairs left out is no candidate for x or y.
    for (int c = 0; c < analysis.names.size(); ++c)
        if (IsExcludedColumn(analysis.names[c])) numeric.removeAll(c);
    analysis.numericColumns = numeric;
    const int start = dialect.rowNames ? 1 : 0;
    dialect.xColumn = start;
    dialect.yColumn = start + 1;
    int namedX = -1, namedY = -1;
    const QStringList& naming = analysis.namingLine.isEmpty() ? analysis.names : analysis.namingLine;
    for (int c = start; c < naming.size(); ++c) {
        const QString name = NameOf(naming[c]);
        if (name == u"x" && namedX < 0) namedX = c;
        if (name == u"y" && namedY < 0) namedY = c;
    }
    if (ownFile) {
        dialect.xColumn = 0;
        dialect.yColumn = 1;
    } else if (namedX >= 0 && namedY >= 0) {
        dialect.xColumn = namedX;
        dialect.yColumn = namedY;
    } else if (numeric.size() >= 2) {
        dialect.xColumn = numeric[0];
        dialect.yColumn = numeric[1];
        analysis.ambiguousColumns = numeric.size() > 2;
    }

    if (chosen) {  // the preview's choice stands; the data run follows its header lines
        dialect.headerLines = std::clamp(chosen->headerLines, 0, count);
        dialect.rowNames = chosen->rowNames;
        dialect.xColumn = chosen->xColumn;
        dialect.yColumn = chosen->yColumn;
        analysis.dataEnd = std::max(analysis.dataEnd, dialect.headerLines);
        if (dialect.headerLines == 0) analysis.names.clear();
        else if (namesLine < 0 || namesLine >= dialect.headerLines) analysis.names = records[dialect.headerLines - 1].fields;
        analysis.ambiguousColumns = analysis.ambiguousNumbers = false;
    }
    return analysis;
}

// The form a column's numbers are read in: its own, or the block's.
const NumberForm& FormOf(const Analysis& analysis, int column) {
    const auto own = analysis.columnForms.find(column);
    return own != analysis.columnForms.end() ? own->second : analysis.dialect.numbers;
}

QString CellOf(const QString& field, const NumberForm& form, QChar localeDecimal) {
    if (field.isEmpty()) return field;
    return UserForm(field, form, localeDecimal).value_or(field);
}

// A cell longer than a cell holds is left empty, counted and named, never cut.
void AddCell(data_io::CellBlock& block, QStringList& cells, QString cell, const Limits& limits) {
    if (cell.size() > limits.maxLength) {
        ++block.fieldsTooLong;
        block.tooLong.append({static_cast<int>(block.rows.size()), static_cast<int>(cells.size())});
        cell.clear();
    }
    cells << cell;
}

bool IsComment(const Record& record) { return FieldAt(record, 0).startsWith(u'#'); }

// The reading both files and pastes share: the split, the analysis, the
// preview and the counts of what was skipped. The caller takes the cells.
struct Prepared {
    Reading reading;
    ReaderLines split;
    Analysis analysis;
};

Prepared Prepare(QStringView text, QChar localeDecimal, const Limits& limits, const std::optional<Dialect>& chosen) {
    Prepared p;
    const QChar separator = chosen ? chosen->separator : GuessSeparator(text, localeDecimal, limits.maxLength);
    p.split = ReaderLinesOf(text, separator, limits.maxRows + MaxLeadingLines + MaxTrailingLines, limits.maxLength);
    Classify(p.split.records);
    p.analysis = Analyse(p.split.records, localeDecimal, separator, chosen);
    Reading& reading = p.reading;
    // A column whose numbers carry one unit is read without it, and the unit
    // is named; where its cells carry different units they stay as they
    // stood, and "Rechnen" names them.
    std::map<int, QSet<QString>> units;
    for (int r = p.analysis.dialect.headerLines; r < p.analysis.dataEnd && r < p.split.records.size(); ++r)
        for (const Record::Rewritten& rewritten : p.split.records[r].rewritten)
            if (!rewritten.unit.isEmpty()) units[rewritten.column].insert(rewritten.unit);
    for (int r = p.analysis.dialect.headerLines; r < p.analysis.dataEnd && r < p.split.records.size(); ++r)
        for (const Record::Rewritten& rewritten : p.split.records[r].rewritten)
            if (!rewritten.unit.isEmpty() && units[rewritten.column].size() > 1) {
                Record& record = p.split.records[r];
                record.fields[rewritten.column] = rewritten.original;
                record.forms[rewritten.column] = 0;
            }
    for (const auto& [column, found] : units)
        if (found.size() == 1) reading.columnUnits[column] = *found.begin();
    reading.dialect = p.analysis.dialect;
    reading.ambiguousColumns = p.analysis.ambiguousColumns;
    reading.ambiguousNumbers = p.analysis.ambiguousNumbers;
    reading.quotedNumbers = p.analysis.quotedNumbers;
    reading.numericColumns = static_cast<int>(p.analysis.numericColumns.size());
    reading.blankLines = p.split.blankLines;
    reading.columnNames = p.analysis.names;
    reading.decimalsConverted = p.analysis.anyNumber && reading.dialect.numbers.decimal != localeDecimal;
    const QList<Record>& records = p.split.records;
    const Dialect& dialect = reading.dialect;
    reading.trailingLines = static_cast<int>(records.size()) - p.analysis.dataEnd;
    for (int r = 0; r < std::min<int>(PreviewLines, static_cast<int>(records.size())); ++r) {
        const bool data = r >= dialect.headerLines && r < p.analysis.dataEnd;
        QStringList fields = records[r].fields;
        if (data)
            for (qsizetype c = 0; c < fields.size(); ++c)
                fields[c] = CellOf(fields[c], FormOf(p.analysis, static_cast<int>(c)), localeDecimal);
        reading.preview << fields;
        reading.previewRoles << (data ? LineRole::Data : r < dialect.headerLines ? LineRole::Header : LineRole::Skipped);
    }
    return p;
}

// Takes the data lines into cells, the columns columnsOf names for each:
// "#" lines are counted and skipped; where pairs are read, a line whose x
// (column first) or y (the next) is missing is skipped and its line named;
// no more rows than fit are built, the rest counted.
template <class ColumnsOf>
void TakeRows(Prepared& p, int dataEnd, int first, bool pairs, QChar localeDecimal, const Limits& limits,
              ColumnsOf&& columnsOf) {
    Reading& reading = p.reading;
    const Dialect& dialect = reading.dialect;
    data_io::CellBlock& block = reading.cells;
    for (int r = dialect.headerLines; r < dataEnd; ++r) {
        const Record& record = p.split.records[r];
        const QList<int> columns = columnsOf(record);
        const int x = columns.value(0, first), y = columns.value(1, first + 1);
        if (p.analysis.anyNumber && IsComment(record) && !(FormsAt(record, x) | FormsAt(record, y))) {
            ++reading.commentLines;
            continue;
        }
        if (pairs && (IsMissing(FieldAt(record, x)) || IsMissing(FieldAt(record, y)))) {
            reading.missingLines << record.line;
            continue;
        }
        if (block.rows.size() == limits.maxRows) {
            ++block.rowsLeftOut;
            continue;
        }
        QStringList cells;
        for (int column : columns)
            AddCell(block, cells, CellOf(FieldAt(record, column), FormOf(p.analysis, column), localeDecimal), limits);
        block.rows << cells;
    }
    block.rowsLeftOut += p.split.recordsLeftOut;
}

}  // namespace

const QList<NamedForm>& KnownForms() {
    static const QList<NamedForm> forms{
        {{u',', QChar()}, "Komma: 1,5"},
        {{u'.', QChar()}, "Punkt: 1.5"},
        {{u',', u'.'}, "Komma, Tausender mit Punkt: 1.234,5"},
        {{u'.', u','}, "Punkt, Tausender mit Komma: 1,234.5"},
        {{u',', u' '}, "Komma, Tausender mit Leerzeichen: 1 234,5"},
        {{u'.', u' '}, "Punkt, Tausender mit Leerzeichen: 1 234.5"},
        {{u'.', u'\''}, "Punkt, Tausender mit Apostroph: 1'234.5"},
    };
    return forms;
}

bool FitsSeparator(const NumberForm& form, QChar separator, bool quotedNumbers) {
    const bool usesSeparator = form.decimal == separator || form.grouping == separator;
    return !usesSeparator || (quotedNumbers && separator != Blanks);
}

bool IsMissing(QStringView field) {
    static const QStringList missing{QStringLiteral("NA"),   QStringLiteral("NaN"),  QStringLiteral("nan"),
                                     QStringLiteral("#N/A"), QStringLiteral("#NV"),  QStringLiteral("-"),
                                     QStringLiteral("."),    QStringLiteral(","),    QStringLiteral("k.A."),
                                     QStringLiteral("k. A."), QStringLiteral("n.b."), QStringLiteral("n.a."),
                                     QStringLiteral("\u2014"), QStringLiteral("\u2013")};
    return field.isEmpty() || missing.contains(field);
}

std::optional<QString> UserForm(QStringView field, const NumberForm& form, QChar localeDecimal) {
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
    auto encoding = QStringConverter::encodingForData(bytes);  // by a byte-order mark
    bool mark = encoding.has_value();
    if (!encoding && bytes.size() >= 2 && bytes.size() % 2 == 0) {
        // UTF-16 without a mark (R's fileEncoding = "UTF-16LE", ssconvert):
        // text in the Latin ranges has a NUL in every other byte.
        const qsizetype sample = std::min<qsizetype>(bytes.size(), 4096);
        qsizetype evenNul = 0, oddNul = 0;
        for (qsizetype i = 0; i < sample; ++i)
            if (bytes[i] == 0) ++(i % 2 ? oddNul : evenNul);
        const qsizetype half = sample / 2;
        if (oddNul * 10 >= half * 9 && evenNul == 0) encoding = QStringConverter::Utf16LE;
        if (evenNul * 10 >= half * 9 && oddNul == 0) encoding = QStringConverter::Utf16BE;
    }
    QString text;
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError()) return std::nullopt;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a BOM is skipped
        text = utf8(bytes);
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
    Prepared p = Prepare(text, localeDecimal, limits, chosen);
    Reading& reading = p.reading;
    const Dialect& dialect = reading.dialect;
    const Analysis& analysis = p.analysis;
    const QList<Record>& records = p.split.records;
    const int dataEnd = analysis.anyNumber ? analysis.dataEnd : static_cast<int>(records.size());
    if (!analysis.names.isEmpty())
        reading.header = {analysis.names.value(dialect.xColumn), analysis.names.value(dialect.yColumn)};
    // A unit read off the numbers goes into the column's name.
    for (int i = 0; i < reading.header.size(); ++i) {
        const QString unit = reading.columnUnits.value(i == 0 ? dialect.xColumn : dialect.yColumn);
        if (!unit.isEmpty() && !reading.header[i].contains(unit)) reading.header[i] += QStringLiteral(" [%1]").arg(unit);
    }
    int width = analysis.width;
    for (int r = dialect.headerLines; r < dataEnd; ++r) {
        width = std::max(width, static_cast<int>(records[r].fields.size()));
        reading.columnsBeyond = std::max(reading.columnsBeyond, records[r].fieldCount - MaxColumns);
    }
    // The program's own mark of pairs left out, where it is neither x nor y.
    int excluded = -1;
    for (int c = 0; c < analysis.names.size(); ++c)
        if (IsExcludedColumn(analysis.names[c]) && c != dialect.xColumn && c != dialect.yColumn && !(dialect.rowNames && c == 0))
            excluded = c;
    for (int c = 0; c < width; ++c)
        if (c != dialect.xColumn && c != dialect.yColumn && c != excluded && !(dialect.rowNames && c == 0))
            reading.otherColumns << c;
    TakeRows(p, dataEnd, dialect.xColumn, analysis.anyNumber, localeDecimal, limits, [&](const Record&) {
        return excluded < 0 ? QList<int>{dialect.xColumn, dialect.yColumn}
                            : QList<int>{dialect.xColumn, dialect.yColumn, excluded};
    });
    // The marks are the program's: 1 left out, 0 taken in, nothing else.
    if (excluded >= 0)
        for (qsizetype r = 0; r < reading.cells.rows.size(); ++r) {
            QStringList& cells = reading.cells.rows[r];
            const QString mark = cells.size() > 2 ? cells.takeAt(2).trimmed() : QString();
            if (mark == u"1")
                reading.excludedRows << static_cast<int>(r + 1);
            else if (mark != u"0" && !reading.badMark)
                reading.badMark = {static_cast<int>(r + 1), mark};
        }
    if (!analysis.anyNumber) reading.trailingLines = 0;
    return reading;
}

Reading ReadPaste(QStringView text, QChar localeDecimal, const Limits& limits, const std::optional<Dialect>& chosen) {
    Prepared p = Prepare(text, localeDecimal, limits, chosen);
    Reading& reading = p.reading;
    const Analysis& analysis = p.analysis;
    const QList<Record>& records = p.split.records;
    reading.ambiguousColumns = false;  // a paste keeps its columns
    reading.blankLines = 0;            // a paste's blank lines are not worth a word
    Dialect& dialect = reading.dialect;
    // A block without a number is pasted as it stands.
    const int dataEnd = analysis.anyNumber ? analysis.dataEnd : static_cast<int>(records.size());
    if (!analysis.anyNumber) {
        dialect.headerLines = 0;
        reading.trailingLines = 0;
    }
    const int first = dialect.rowNames ? 1 : 0;
    // Pairs whose x or y is missing are skipped, as a file's are; a single
    // column keeps its lines, so that it stays beside the other.
    const bool pairs = analysis.anyNumber && limits.maxColumns >= 2 && analysis.width - first >= 2;
    TakeRows(p, dataEnd, first, pairs, localeDecimal, limits, [&](const Record& record) {
        QList<int> columns;
        for (int column = first; column < record.fields.size() && column - first < limits.maxColumns; ++column)
            columns << column;
        reading.cells.columnsLeftOut =
            std::max(reading.cells.columnsLeftOut, record.fieldCount - first - limits.maxColumns);
        return columns;
    });
    return reading;
}

}  // namespace data_reader
