#include "ui/report_printing.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/report.h"

Outcome<> PrintReportPages(QWidget* parent, const ReportContent& content) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Bericht drucken"));
    if (dialog.exec() != QDialog::Accepted) return {};
    return PaintReport(printer, content);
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
        if (const Outcome<> now = PaintReport(*pages, content); !now && painted) painted = now;
    });
    dialog.exec();
    return painted;
}
