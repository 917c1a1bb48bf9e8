#pragma once
// The report on paper: the printer's dialog, and the pages as they will
// print. Qt Print Support is with the program already (QCustomPlot links
// it); the print system's plugin loads with the first printer asked for.
// Printing to a file ("Print to File (PDF)" in either dialog) writes the
// report's PDF through the one safe save, as "Bericht als PDF" does: never
// through a link, never half.

#include "ui/data_io/outcome.h"

class QPrinter;
class QWidget;
struct ReportContent;

// Asks for a printer and its settings, then prints; nothing where the user
// cancels, the message where the pages could not be printed or saved.
Outcome<> PrintReportPages(QWidget* parent, const ReportContent& content);
// Shows the pages as they will print, from where they can be printed; the
// message where they could not be drawn, printed or saved.
Outcome<> PreviewReportPages(QWidget* parent, const ReportContent& content);
// The report onto a printer the user chose: its pages, or where it prints
// to a file, the PDF written safely under that file's name.
Outcome<> PrintOnto(QPrinter& printer, const ReportContent& content);
