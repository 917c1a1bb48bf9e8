/*
 * Takes results, pairs and the chart out to the clipboard or to files, and brings pairs from a
 * file into the table. The actions run inside platform::Guarded. The methods with a dialog settle
 * only the path and hand it to OpenPairs, SavePairs or SaveChart, which do the work, report a
 * failure themselves and return false. Results are copied as the labels show them; the number of
 * pairs comes from engine::State.
 */
#include "ui/exchange.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QSaveFile>

#include "engine/engine.h"
#include "ui/pairs_file.h"
#include "ui/paste_notice.h"
#include "ui/platform/error_report.h"
#include "ui/unit1.h"

namespace {

// The engine's own parser decides, so a file's cells count as numbers by the same rule as
// elsewhere in the engine. Only engine::Exception means no; any other exception passes on to the
// caller.
bool IsNumber(const QString& text) {
    try {
        engine::ParseNumber(text.toStdString());
        return true;
    } catch (const engine::Exception&) {
        return false;
    }
}

// The suffix is in lower case and without its dot, because SaveChart compares it with a
// lower-cased one. The first entry of the table below is the dialog's preselected format and its
// fallback.
struct ChartFormat {
    const char* filter;
    const char* suffix;
    platform::TChart::ImageFormat format;
};
const ChartFormat ChartFormats[] = {
    {"PNG-Bild (*.png)", "png", platform::TChart::ImageFormat::Png},
    {"SVG-Grafik (*.svg)", "svg", platform::TChart::ImageFormat::Svg},
    {"PDF-Dokument (*.pdf)", "pdf", platform::TChart::ImageFormat::Pdf},
};

const QString PairsFilter = QStringLiteral("Textdateien mit Wertepaaren (*.csv *.txt *.tsv);;Alle Dateien (*)");

// Qt's own file dialog, so that its texts are German like the program's.
QFileDialog::Options DialogOptions() { return QFileDialog::DontUseNativeDialog; }

}  // namespace

Exchange::Exchange(TForm1& form)
    : QObject(&form),
      form_(form),
      copyResults_(new QAction(QStringLiteral("Ergebnisse &kopieren"), &form)),
      openPairs_(new QAction(QStringLiteral("Ö&ffnen …"), &form)),
      savePairs_(new QAction(QStringLiteral("&Speichern unter …"), &form)) {
    copyResults_->setShortcut(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C));
    openPairs_->setShortcut(QKeySequence::Open);
    savePairs_->setShortcut(QKeySequence::Save);
    // Added to the form itself, the actions answer their shortcuts without any menu being open.
    for (QAction* action : {copyResults_, openPairs_, savePairs_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
    }
    // Until results are reported as current there is nothing to copy.
    SetResultsCurrent(false);
    connect(copyResults_, &QAction::triggered, this,
            [this] { platform::Guarded([this] { QApplication::clipboard()->setText(ResultsText()); }); });
    connect(openPairs_, &QAction::triggered, this, [this] { platform::Guarded([this] { OpenWithDialog(); }); });
    connect(savePairs_, &QAction::triggered, this, [this] { platform::Guarded([this] { SavePairsWithDialog(); }); });
    form.StringGrid1->SetExtraActions({openPairs_, savePairs_});

    // The value labels can be selected; their own menu gives way to the
    // group's, which copies all results.
    for (QLabel* label : {form.Label2, form.Label9, form.Label10, form.Label11, form.Label13, form.Label15,
                          form.Label17, form.Label18, form.Label20, form.Label21}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (QGroupBox* group : {static_cast<QGroupBox*>(form.GroupBox2), static_cast<QGroupBox*>(form.GroupBox3)}) {
        group->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(group, &QWidget::customContextMenuRequested, this,
                [this, group](const QPoint& position) { ShowResultsMenu(group, position); });
    }
    form.Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Chart1, &QWidget::customContextMenuRequested, this, &Exchange::ShowChartMenu);
}

QString Exchange::ResultsText() const {
    const struct {
        const char* name;
        QLabel* label;
    } rows[] = {{"a", form_.Label2},   {"b", form_.Label9},   {"rr", form_.Label10},
                {"sa", form_.Label11}, {"sb", form_.Label13}, {"syx", form_.Label15}};
    QStringList lines;
    for (const auto& row : rows) lines << QString::fromLatin1(row.name) + u'\t' + row.label->text();
    lines << QStringLiteral("n\t%1").arg(engine::State.PairCount);
    // The call with four texts fills all places in one pass, so a percent sign in a label would
    // not be taken for a place. The texts "−", "2", "+" and "3" give "y = −2 x + 3".
    lines << QStringLiteral("y = %1%2 x %3 %4")
                 .arg(form_.Label17->text(), form_.Label18->text(), form_.Label20->text(), form_.Label21->text());
    return lines.join(u'\n') + u'\n';
}

// Both groups' menus and the shortcut share this one action, so disabling it switches them all off
// together.
void Exchange::SetResultsCurrent(bool current) { copyResults_->setEnabled(current); }

void Exchange::ShowResultsMenu(QWidget* group, const QPoint& position) {
    // exec() returns only when the menu has closed, so it can live on the stack. The action
    // belongs to the form and outlives it.
    QMenu menu(group);
    menu.addAction(copyResults_);
    menu.exec(group->mapToGlobal(position));
}

void Exchange::ShowChartMenu(const QPoint& position) {
    QMenu menu(form_.Chart1);
    menu.addAction(QStringLiteral("Diagramm &kopieren"), this, [this] {
        platform::Guarded([this] { QApplication::clipboard()->setImage(form_.Chart1->ToImage(2.0)); });
    });
    menu.addAction(QStringLiteral("Diagramm &speichern unter …"), this,
                   [this] { platform::Guarded([this] { SaveChartWithDialog(); }); });
    menu.exec(form_.Chart1->mapToGlobal(position));
}

bool Exchange::OpenPairs(const QString& path) {
    // The result is either a message or the pairs, and a message ends the opening before the table
    // is touched.
    const auto read = ReadPairsFile(path, QString::fromStdString(engine::DecimalSeparator()), IsNumber);
    if (const auto* message = std::get_if<QString>(&read)) {
        platform::ReportError(*message);
        return false;
    }
    const PairsFile& file = std::get<PairsFile>(read);
    const platform::TStringGrid::PasteResult result = form_.StringGrid1->ReplaceAllCells(file.rows);
    // Cells left out are worth a notice but are no failure: the rest is in the table and the
    // result is still true.
    if (const QString notice = LeftOutNotice(result, engine::MaxPairs); !notice.isEmpty())
        platform::ReportNotice(notice);
    return true;
}

bool Exchange::SavePairs(const QString& path) {
    platform::CellRows pairs;
    // The pairs stand in grid rows 1 to PairCount, row 0 not among them: a count of 3 saves rows
    // 1, 2 and 3. With a count of 0 the file is written from an empty list.
    for (int row = 1; row <= engine::State.PairCount; ++row)
        pairs.append({form_.StringGrid1->Cells(0, row), form_.StringGrid1->Cells(1, row)});
    if (const QString failure = WriteFileSafely(path, PairsFileText(pairs)); !failure.isEmpty()) {
        platform::ReportError(failure);
        return false;
    }
    return true;
}

bool Exchange::SaveChart(const QString& path) {
    // The part after the last dot decides, in any case: "Bild.PNG" gives "png". A name without a
    // suffix matches no format and is refused.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const ChartFormat* format = nullptr;
    for (const ChartFormat& candidate : ChartFormats)
        if (suffix == QLatin1String(candidate.suffix)) format = &candidate;
    if (!format) {
        platform::ReportError(QStringLiteral("Das Diagramm kann als PNG, SVG oder PDF gespeichert werden, nicht als „%1“")
                                  .arg(QFileInfo(path).fileName()));
        return false;
    }
    // The chart is drawn into memory first, so a drawing that fails never reaches the file at the
    // path.
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    QString failure;
    if (!form_.Chart1->WriteImage(&image, format->format))
        failure = QStringLiteral("Das Diagramm konnte nicht gezeichnet werden");
    else
        failure = WriteFileSafely(path, image.data());
    if (!failure.isEmpty()) {
        platform::ReportError(failure);
        return false;
    }
    return true;
}

void Exchange::OpenWithDialog() {
    const QString path = QFileDialog::getOpenFileName(&form_, QStringLiteral("Wertepaare öffnen"), QString(),
                                                      PairsFilter, nullptr, DialogOptions());
    // A cancelled dialog gives an empty path, and nothing happens.
    if (!path.isEmpty()) OpenPairs(path);
}

void Exchange::SavePairsWithDialog() {
    QString chosen;
    QString path = QFileDialog::getSaveFileName(&form_, QStringLiteral("Wertepaare speichern"),
                                                QStringLiteral("wertepaare.csv"), PairsFilter, &chosen,
                                                DialogOptions());
    if (path.isEmpty()) return;
    // "werte" becomes "werte.csv", while "werte.txt" keeps its suffix.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    SavePairs(path);
}

void Exchange::SaveChartWithDialog() {
    QStringList filters;
    for (const ChartFormat& format : ChartFormats) filters << QString::fromUtf8(format.filter);
    // Set before the call, this preselects the first filter; on return it holds the one the user
    // chose.
    QString chosen = filters.front();
    QString path = QFileDialog::getSaveFileName(&form_, QStringLiteral("Diagramm speichern"),
                                                QStringLiteral("diagramm.png"), filters.join(QStringLiteral(";;")),
                                                &chosen, DialogOptions());
    if (path.isEmpty()) return;
    // The filter chosen decides the format; its suffix is added when missing.
    const qsizetype index = filters.indexOf(chosen);
    // The filters were listed in the order of ChartFormats, so an index fits both. A filter text
    // not found gives -1 and falls back to the first format.
    const ChartFormat& format = ChartFormats[index < 0 ? 0 : index];
    // SaveChart reads the format from the suffix alone, so the chosen one has to stand last:
    // "bild.svg" under the PDF filter becomes "bild.svg.pdf", and "bild.PDF" stays as it is.
    if (QFileInfo(path).suffix().toLower() != QLatin1String(format.suffix))
        path += u'.' + QString::fromLatin1(format.suffix);
    SaveChart(path);
}
