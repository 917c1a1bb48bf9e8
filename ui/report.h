#pragma once
// The report a lab files: the window's results, the statistics window's
// figures, the chart and the residual plot as vector graphics and the data
// table, on A4 portrait pages numbered "Seite 1 von 3", in the locale's
// number form. One layout for the PDF and (later) the printer.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "ui/statistics_window.h"

class QPagedPaintDevice;
namespace platform {
class TChart;
}

struct ReportContent {
    QString source;  // the opened file's name, or "Daten aus der Tabelle"
    QDateTime made;
    QString equation;                               // as the window shows it
    QList<std::pair<QString, QString>> results;     // a, b, rr, sa, sb, syx
    QList<FigureRow> figures;                       // at the statistics window's level
    platform::TChart* chart = nullptr;              // drawn as vectors
    std::vector<engine::Residual> residuals;        // the residual plot and the table's ŷ and residual
    QList<QStringList> pairs;                       // x and y of every row of the table the fit saw
    QList<int> excluded;                            // the rows among them left out of the fit
    QString decimal, group;                         // the locale's separators, for the plot's axes
    // The calibration window's rows and its settings' line, where it shows
    // figures: a page of their own after the first.
    QList<std::pair<QString, QString>> calibration;
    QString calibrationSettings;
};

// The pages the report takes.
int ReportPageCount(const ReportContent& content);
// Draws the report onto a paged device (A4 portrait is set); false where the
// device cannot be painted on.
bool PaintReport(QPagedPaintDevice& device, const ReportContent& content);
// The report as a PDF document, its fonts embedded.
QByteArray ReportPdf(const ReportContent& content);
