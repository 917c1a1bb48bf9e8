#include "ui/pairs_file_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "engine/engine.h"
#include "ui/file_writing.h"
#include "ui/pairs_file.h"
#include "ui/paste_notice.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tstringgrid.h"

namespace {

bool IsNumber(const QString& text) {
    try {
        engine::ParseNumber(text.toStdString());
        return true;
    } catch (const engine::Exception&) {
        return false;
    }
}

const QString PairsFilter = QStringLiteral("Textdateien mit Wertepaaren (*.csv *.txt *.tsv);;Alle Dateien (*)");

}  // namespace

PairsFileActions::PairsFileActions(QWidget* window, platform::TStringGrid* grid, std::function<int()> pairCount)
    : QObject(window), window_(window), grid_(grid), pairCount_(std::move(pairCount)) {
    auto* open = new QAction(QStringLiteral("Ö&ffnen …"), window);
    auto* save = new QAction(QStringLiteral("&Speichern unter …"), window);
    open->setShortcut(QKeySequence::Open);
    save->setShortcut(QKeySequence::Save);
    for (QAction* action : {open, save}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(open, &QAction::triggered, this, [this] { platform::Guarded([this] { OpenWithDialog(); }); });
    connect(save, &QAction::triggered, this, [this] { platform::Guarded([this] { SaveWithDialog(); }); });
    grid->SetExtraActions({open, save});
}

bool PairsFileActions::OpenPairs(const QString& path) {
    const auto read = ReadPairsFile(path, QString::fromStdString(engine::DecimalSeparator()), IsNumber);
    if (const auto* message = std::get_if<QString>(&read)) {
        platform::ReportError(*message);
        return false;
    }
    const PairsFile& file = std::get<PairsFile>(read);
    platform::TStringGrid::PasteResult result = grid_->ReplaceAllCells(file.rows);
    result.rowsLeftOut += file.rowsLeftOut;
    result.columnsLeftOut = std::max(result.columnsLeftOut, file.columnsLeftOut);
    result.cellsTooLong += file.cellsTooLong;
    if (const QString notice = LeftOutNotice(result, engine::MaxPairs); !notice.isEmpty())
        platform::ReportNotice(notice);
    return true;
}

bool PairsFileActions::SavePairs(const QString& path) {
    platform::CellRows pairs;
    for (int row = 1; row <= pairCount_(); ++row) pairs.append({grid_->Cells(0, row), grid_->Cells(1, row)});
    if (const QString failure = WriteFileSafely(path, PairsFileText(pairs)); !failure.isEmpty()) {
        platform::ReportError(failure);
        return false;
    }
    return true;
}

void PairsFileActions::OpenWithDialog() {
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("Wertepaare öffnen"), QString(), PairsFilter);
    if (!path.isEmpty()) OpenPairs(path);
}

void PairsFileActions::SaveWithDialog() {
    QString chosen;
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Wertepaare speichern"),
                                                QStringLiteral("wertepaare.csv"), PairsFilter, &chosen);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    SavePairs(path);
}
