#pragma once
// The report on paper: the printer's dialog, and the pages as they will
// print. Qt Print Support is with the program already (QCustomPlot links
// it); the print system's plugin loads with the first printer asked for.

#include "ui/data_io/outcome.h"

class QWidget;
struct ReportContent;

// Asks for a printer and its settings, then prints; nothing where the user
// cancels, the message where the pages could not be printed.
Outcome<> PrintReportPages(QWidget* parent, const ReportContent& content);
// Shows the pages as they will print, from where they can be printed; the
// message where they could not be drawn.
Outcome<> PreviewReportPages(QWidget* parent, const ReportContent& content);
