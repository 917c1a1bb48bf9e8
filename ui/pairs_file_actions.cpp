#include "ui/pairs_file_actions.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>
#include <algorithm>

#include "engine/engine.h"
#include "ui/data_io/file_reading.h"
#include "ui/data_io/file_writing.h"
#include "ui/platform/busy_cursor.h"
#include "ui/import_preview.h"
#include "ui/data_io/pairs_file.h"
#include "ui/data_io/reading_notice.h"
#include "ui/paste_notice.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tstringgrid.h"
#include "ui/save_dialog.h"

namespace {

const QString PairsFilter = QStringLiteral("Textdateien mit Wertepaaren (*.csv *.txt *.tsv);;Alle Dateien (*)");
const QList<SaveFormat> PairsFormats = {
    {QStringLiteral("Wertepaare, CSV (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("Wertepaare, Text (*.txt)"), QStringLiteral("txt")},
    {QStringLiteral("Wertepaare, durch Tabulatoren getrennt (*.tsv)"), QStringLiteral("tsv")},
};

// A file fills the table from its first row, as a paste does: the pairs it
// holds, cells no longer than a cell holds.
const data_io::Limits FileLimits{engine::MaxPairs, platform::StringGridModel::Columns,
                                     platform::TStringGrid::MaxCellLength};

}  // namespace

PairsFileActions::PairsFileActions(QWidget* window, platform::TStringGrid* grid, std::function<int()> pairCount)
    : QObject(window), window_(window), grid_(grid), pairCount_(std::move(pairCount)) {
    auto* open = open_ = new QAction(QStringLiteral("Ö&ffnen …"), window);
    auto* save = save_ = new QAction(QStringLiteral("&Speichern unter …"), window);
    open->setShortcut(QKeySequence::Open);
    save->setShortcut(QKeySequence::Save);
    for (QAction* action : {open, save}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    // Later, after the press has returned: each opens a modal dialog.
    connect(open, &QAction::triggered, this, [this] { platform::GuardedLater(this, [this] { OpenWithDialog(); }); });
    connect(save, &QAction::triggered, this, [this] { platform::GuardedLater(this, [this] { SaveWithDialog(); }); });
    grid->SetExtraActions({open, save});
}

// Bytes, their text, its reading, the preview's choice where it reads more
// than one way, the table, the notice: each step gives an Outcome, and the
// first failure is the one message.
bool PairsFileActions::OpenPairs(const QString& path) {
    const QChar decimal = decimal_;
    const Outcome<PairsText> file = ReadFileBytes(path, MaxPairsFileBytes).Then([&](const QByteArray& bytes) {
        return DecodePairsFile(bytes, path);
    });
    const auto read = [&](const std::optional<data_reader::Dialect>& dialect) {
        return file.Then([&](const PairsText& text) { return ReadPairs(text, path, decimal, FileLimits, dialect); });
    };
    Outcome<data_reader::Reading> reading = [&] {
        const platform::BusyCursor busy;
        return read(std::nullopt);
    }();
    // Nothing changes unless the user takes a reading.
    if (reading && reading->Ambiguous()) {
        ImportPreview preview(window_, QStringLiteral("Wertepaare öffnen: %1").arg(QFileInfo(path).fileName()),
                              ImportPreview::Source::File, *reading, [&](const data_reader::Dialect& dialect) {
                                  const Outcome<data_reader::Reading> again = read(dialect);
                                  return again ? *again : data_reader::Reading{};
                              });
        if (preview.exec() != QDialog::Accepted) return false;
        reading = read(preview.Chosen());
    }
    if (!reading) {
        platform::ReportError(reading.Message());
        return false;
    }
    openedPath_ = path;
    Remember(path);
    header_ = reading->header;
    byteOrderMark_ = file->byteOrderMark;
    // The file's step and what its followers forget with it (the inputs for
    // the data before) are one step to undo.
    QUndoStack* history = grid_->UndoStack();
    history->beginMacro(QStringLiteral("Öffnen"));
    platform::TStringGrid::PasteResult result =
        grid_->ReplaceAllCells(reading->cells.rows, QStringLiteral("Öffnen"), reading->excludedRows);
    emit Opened(path);
    history->endMacro();
    history->setClean();  // the table is the file's
    result.rowsLeftOut += reading->cells.rowsLeftOut;
    result.cellsTooLong += reading->cells.fieldsTooLong;
    result.note = ReadingNotice(*reading, ReadingKind::File);
    if (const QString notice = NotPastedNotice(result, engine::MaxPairs); !notice.isEmpty())
        platform::ReportNotice(notice);
    return true;
}

bool PairsFileActions::SavePairs(const QString& path) {
    data_io::CellRows pairs;
    // Pairs left out of the fit are kept, marked in a column of their own
    // that opening reads back; without any the file is x and y alone.
    bool anyExcluded = false;
    for (int row = 1; row <= pairCount_(); ++row) anyExcluded = anyExcluded || grid_->Excluded(row);
    for (int row = 1; row <= pairCount_(); ++row) {
        pairs.append({grid_->Cells(0, row), grid_->Cells(1, row)});
        if (anyExcluded) pairs.back() << (grid_->Excluded(row) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    PairsFileFormat format;
    const QString suffix = QFileInfo(path).suffix().toLower();
    format.separator = suffix == u"tsv" ? u'\t' : decimal_ == u',' ? u';' : u',';
    if (!header_.isEmpty()) format.header = header_.mid(0, 2);  // the names of x and y
    if (anyExcluded) format.header << QString::fromLatin1(data_reader::ExcludedColumn);
    const bool nonAscii = std::any_of(format.header.begin(), format.header.end(), [](const QString& name) {
        return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x7F; });
    });
    format.byteOrderMark = byteOrderMark_ || nonAscii;
    if (const Outcome<> written = WriteFileSafely(path, PairsFileText(pairs, format)); !written) {
        platform::ReportError(written.Message());
        return false;
    }
    grid_->UndoStack()->setClean();
    emit Saved(path);
    return true;
}

std::optional<data_io::CellBlock> PairsFileActions::ReadPaste(QStringView text, const data_io::Limits& limits) {
    const QChar decimal = decimal_;
    data_reader::Reading reading = data_reader::ReadPaste(text, decimal, limits);
    if (reading.ambiguousNumbers) {
        const auto reread = [&](const data_reader::Dialect& dialect) {
            return data_reader::ReadPaste(text, decimal, limits, dialect);
        };
        ImportPreview preview(window_, QStringLiteral("Einfügen"), ImportPreview::Source::Paste, reading, reread);
        if (preview.exec() != QDialog::Accepted) return std::nullopt;
        reading = reread(preview.Chosen());
    }
    data_io::CellBlock block = std::move(reading.cells);
    block.note = ReadingNotice(reading, ReadingKind::Paste);
    const bool pairs = block.rows.size() >= engine::MinPairs &&
                       std::all_of(block.rows.begin(), block.rows.end(), [](const QStringList& row) { return row.size() >= 2; });
    if (pairs) emit PairsPasted();
    return block;
}

void PairsFileActions::OpenWithDialog() {
    const QString path = AskOpenPath(window_, QStringLiteral("Wertepaare öffnen"), FileKind::Pairs, PairsFilter);
    if (!path.isEmpty()) OpenPairs(path);
}

// The opened file's name is proposed, in its own format.
void PairsFileActions::SaveWithDialog() {
    const QString proposed = openedPath_.isEmpty() ? QStringLiteral("wertepaare.csv") : QFileInfo(openedPath_).fileName();
    int selected = 0;
    for (qsizetype i = 0; i < PairsFormats.size(); ++i)
        if (PairsFormats[i].suffix == QFileInfo(proposed).suffix().toLower()) selected = static_cast<int>(i);
    const auto choice = AskSavePath(window_, QStringLiteral("Wertepaare speichern"), FileKind::Pairs, proposed,
                                    PairsFormats, selected);
    if (!choice) return platform::ReportError(choice.Message());
    if (*choice) SavePairs((*choice)->path);
}

void PairsFileActions::Remember(const QString& path) { RememberRecentFile(QFileInfo(path).absoluteFilePath()); }

void PairsFileActions::FillRecentMenu(QMenu* menu) {
    menu->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // "&1 messung.csv": a digit as the mnemonic, the folder in the tooltip.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setToolTip(path);
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] {
            platform::GuardedLater(this, [this, path] {
                if (!QFileInfo::exists(path)) {
                    ForgetRecentFile(path);
                    platform::ReportError(file_messages::Gone(path));
                    return;
                }
                OpenPairs(path);
            });
        });
    }
    if (files.isEmpty()) menu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}
