#include "ui/chart_export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "ui/file_writing.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tchart.h"

namespace {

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

}  // namespace

ChartExport::ChartExport(QWidget* window, platform::TChart* chart) : QObject(window), window_(window), chart_(chart) {
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this, &ChartExport::ShowMenu);
}

void ChartExport::ShowMenu(const QPoint& position) {
    QMenu menu(chart_);
    menu.addAction(QStringLiteral("Diagramm &kopieren"), this, [this] {
        platform::Guarded([this] { QApplication::clipboard()->setImage(chart_->ToImage(2.0)); });
    });
    menu.addAction(QStringLiteral("Diagramm &speichern unter …"), this,
                   [this] { platform::Guarded([this] { SaveWithDialog(); }); });
    menu.exec(chart_->mapToGlobal(position));
}

bool ChartExport::SaveChart(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const ChartFormat* format = nullptr;
    for (const ChartFormat& candidate : ChartFormats)
        if (suffix == QLatin1String(candidate.suffix)) format = &candidate;
    if (!format) {
        platform::ReportError(QStringLiteral("Das Diagramm kann als PNG, SVG oder PDF gespeichert werden, nicht als „%1“")
                                  .arg(QFileInfo(path).fileName()));
        return false;
    }
    QBuffer image;
    image.open(QIODevice::WriteOnly);
    QString failure;
    if (!chart_->WriteImage(&image, format->format))
        failure = QStringLiteral("Das Diagramm konnte nicht gezeichnet werden");
    else
        failure = WriteFileSafely(path, image.data());
    if (!failure.isEmpty()) {
        platform::ReportError(failure);
        return false;
    }
    return true;
}

void ChartExport::SaveWithDialog() {
    QStringList filters;
    for (const ChartFormat& format : ChartFormats) filters << QString::fromUtf8(format.filter);
    QString chosen = filters.front();
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Diagramm speichern"),
                                                QStringLiteral("diagramm.png"), filters.join(QStringLiteral(";;")),
                                                &chosen);
    if (path.isEmpty()) return;
    // The filter chosen decides the format; its suffix is added when missing.
    const qsizetype index = filters.indexOf(chosen);
    const ChartFormat& format = ChartFormats[index < 0 ? 0 : index];
    if (QFileInfo(path).suffix().toLower() != QLatin1String(format.suffix))
        path += u'.' + QString::fromLatin1(format.suffix);
    SaveChart(path);
}
