#include "ui/report_printing.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/report.h"

bool PrintReportPages(QWidget* parent, const ReportContent& content) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Bericht drucken"));
    if (dialog.exec() != QDialog::Accepted) return false;
    return PaintReport(printer, content);
}

void PreviewReportPages(QWidget* parent, const ReportContent& content) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Druckvorschau – Bericht"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&content](QPrinter* pages) { PaintReport(*pages, content); });
    dialog.exec();
}
