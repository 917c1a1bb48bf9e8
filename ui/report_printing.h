#pragma once
// The report on paper: the printer's dialog, and the pages as they will
// print. Qt Print Support is with the program already (QCustomPlot links
// it); the print system's plugin loads with the first printer asked for.

class QWidget;
struct ReportContent;

// Asks for a printer and its settings, then prints; false when the user
// cancels or the printer cannot be painted on.
bool PrintReportPages(QWidget* parent, const ReportContent& content);
// Shows the pages as they will print, from where they can be printed.
void PreviewReportPages(QWidget* parent, const ReportContent& content);
