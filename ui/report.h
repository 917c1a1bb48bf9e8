#pragma once
// The report a lab files, made from data alone: the results, each
// evaluation's rows, the chart and the residual plot as vector graphics and
// the data table, on A4 portrait pages numbered "Seite 1 von 3", in the
// locale's number form. One layout for the PDF, the preview and the printer.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "ui/data_io/outcome.h"
#include "ui/evaluation_rows.h"

class QCPPainter;
class QPagedPaintDevice;

struct ReportContent {
    QString source;  // the opened file's name, or "Daten aus der Tabelle"
    QDateTime made;
    QString equation;                            // as the window shows it
    QString model;                               // "ohne Gewichte, mit Achsenabschnitt", …
    QList<std::pair<QString, QString>> results;  // a, b, rr, sa, sb, syx
    // Draws the chart as vectors into the rectangle.
    std::function<void(QCPPainter& painter, const QRect& target)> paintChart;
    // What each evaluation gives: those of the first page under the chart,
    // then each of the others on a page of its own; the first with
    // residuals gives the residual plot and the table's ŷ and residual.
    QList<ReportPart> parts;
    QList<QStringList> pairs;  // x and y of every row of the table the fit saw
    QList<int> excluded;       // the rows among them left out of the fit
    QString decimal, group;    // the locale's separators, for the plot's axes
    QString xName;             // x as the opened file names it, or empty
};

// The pages the report takes.
int ReportPageCount(const ReportContent& content);
// Draws the report onto a paged device (A4 portrait is set); the message
// where the device cannot be painted on.
Outcome<> PaintReport(QPagedPaintDevice& device, const ReportContent& content);
// The report as a PDF document, its fonts embedded; the message where it
// could not be made.
Outcome<QByteArray> ReportPdf(const ReportContent& content);
