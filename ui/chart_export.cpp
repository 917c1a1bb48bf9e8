/*
 * Draws a chart into memory as PNG, SVG or PDF and passes the bytes on to the clipboard or a file.
 * One format table serves both the save dialog, whose answer is an index into it, and the lookup
 * by file suffix. The constructor builds the copy and save actions, which the context menu shows
 * ahead of the actions added later. A save takes its PNG size from the chosen table entry but its
 * drawing format from the suffix of the path.
 */
#include "ui/chart_export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "ui/data_io/file_writing.h"
#include "ui/save_dialog.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tchart.h"

namespace {

// The formats the save dialog offers, the PNG sizes among them; the first
// is preselected.
struct ChartFormat {
    const char* filter;
    const char* suffix;
    platform::TChart::ImageFormat format;
    int scale;
};
// The order matters: the dialog gets the filters in this order, preselects index 0, and its answer
// indexes this table again. Four entries share the suffix "png", so only the index tells their
// sizes apart.
const ChartFormat ChartFormats[] = {
    {"PNG-Bild, dreifache Größe, 300 dpi (*.png)", "png", platform::TChart::ImageFormat::Png, 3},
    {"PNG-Bild, Bildschirmgröße (*.png)", "png", platform::TChart::ImageFormat::Png, 1},
    {"PNG-Bild, doppelte Größe (*.png)", "png", platform::TChart::ImageFormat::Png, 2},
    {"PNG-Bild, vierfache Größe (*.png)", "png", platform::TChart::ImageFormat::Png, 4},
    {"SVG-Grafik (*.svg)", "svg", platform::TChart::ImageFormat::Svg, 1},
    {"PDF-Dokument (*.pdf)", "pdf", platform::TChart::ImageFormat::Pdf, 1},
};

// An empty array means that the drawing failed; SaveChart relies on this.
QByteArray Drawn(platform::TChart* chart, platform::TChart::ImageFormat format, double scale) {
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    return chart->WriteImage(&image, format, scale) ? image.data() : QByteArray();
}

}  // namespace

ChartExport::ChartExport(QWidget* window, platform::TChart* chart, std::function<QString()> baseName)
    : QObject(window),
      window_(window),
      chart_(chart),
      baseName_(std::move(baseName)),
      copy_(new QAction(QStringLiteral("&Diagramm kopieren"), window)),
      save_(new QAction(QStringLiteral("Diagramm speichern &unter …"), window)) {
    connect(copy_, &QAction::triggered, this, [this] { platform::Guarded([this] { CopyChart(); }); });
    connect(save_, &QAction::triggered, this, [this] { platform::GuardedLater(this, [this] { SaveWithDialog(); }); });
    // Without this policy Qt does not emit customContextMenuRequested, and ShowMenu would not run.
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this, &ChartExport::ShowMenu);
}

void ChartExport::ShowMenu(const QPoint& position) {
    QMenu menu(chart_);
    menu.addActions({copy_, save_});
    if (!extra_.isEmpty()) menu.addSeparator();
    menu.addActions(extra_);
    // exec blocks until the menu closes, so the menu can live on the stack. addActions does not
    // take ownership, so the actions outlive it.
    menu.exec(chart_->mapToGlobal(position));
}

void ChartExport::CopyChart() {
    auto* data = new QMimeData;
    const QByteArray png = Drawn(chart_, platform::TChart::ImageFormat::Png, 2);
    data->setImageData(QImage::fromData(png, "PNG"));
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("image/svg+xml"), Drawn(chart_, platform::TChart::ImageFormat::Svg, 1));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

bool ChartExport::SaveChart(const QString& path, int pngScale) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const ChartFormat* format = nullptr;
    // The first match wins: "Bild.PNG" finds the first PNG entry. Its scale is not used here,
    // since pngScale decides the size.
    for (const ChartFormat& candidate : ChartFormats)
        if (!format && suffix == QLatin1String(candidate.suffix)) format = &candidate;
    if (!format) {
        platform::ReportError(QStringLiteral("Das Diagramm kann als PNG, SVG oder PDF gespeichert werden, nicht als „%1“")
                                  .arg(QFileInfo(path).fileName()));
        return false;
    }
    const QByteArray image = Drawn(chart_, format->format, pngScale);
    // A failed drawing stops here, before WriteFileSafely could touch an existing file.
    const Outcome<> written = image.isEmpty() ? Failure{QStringLiteral("Das Diagramm konnte nicht gezeichnet werden")}
                                              : WriteFileSafely(path, image);
    if (!written) platform::ReportError(written.Message());
    return static_cast<bool>(written);
}

void ChartExport::SaveWithDialog() {
    QList<SaveFormat> formats;
    for (const ChartFormat& format : ChartFormats)
        formats.append({QString::fromUtf8(format.filter), QString::fromLatin1(format.suffix)});
    const auto choice = AskSavePath(window_, QStringLiteral("Diagramm speichern"), FileKind::Chart,
                                    baseName_() + QStringLiteral(".png"), formats, 0);
    if (!choice) return platform::ReportError(choice.Message());
    // A successful answer can still hold no path; then nothing is saved and nothing reported.
    if (*choice) SaveChart((*choice)->path, ChartFormats[(*choice)->format].scale);
}
