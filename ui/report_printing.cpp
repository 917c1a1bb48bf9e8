#include "ui/report_printing.h"

#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/data_io/file_writing.h"
#include "ui/platform/busy_cursor.h"
#include "ui/report.h"

Outcome<> PrintOnto(QPrinter& printer, const ReportContent& content) {
    // A preview paints into its own engine; a real print to a file would
    // open the file itself, through links and without a word on a full disk.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
                        printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    if (!toFile) return PaintReport(printer, content);
    return ReportPdf(content).Then(
        [&](const QByteArray& pdf) { return WriteFileSafely(printer.outputFileName(), pdf); });
}

Outcome<> PrintReportPages(QWidget* parent, const ReportContent& content) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Bericht drucken"));
    if (dialog.exec() != QDialog::Accepted) return {};
    const platform::BusyCursor busy;
    return PrintOnto(printer, content);
}

Outcome<> PreviewReportPages(QWidget* parent, const ReportContent& content) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Druckvorschau – Bericht"));
    // The preview paints again as its settings change, and prints from
    // there: the first failure is told once the dialog is closed.
    Outcome<> painted;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&content, &painted](QPrinter* pages) {
        const platform::BusyCursor busy;
        if (const Outcome<> now = PrintOnto(*pages, content); !now && painted) painted = now;
    });
    dialog.exec();
    return painted;
}
