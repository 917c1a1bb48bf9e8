#include "ui/report.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <algorithm>

#include "ui/platform/form_builder.h"
#include "ui/platform/tchart.h"
#include "ui/residual_plot.h"

namespace {

// At 300 dots per inch on A4 (2480 × 3508 dots), 20 mm margins.
constexpr int Dpi = 300;
constexpr double Margin = 20.0;  // mm
constexpr int LineHeight = 52;    // a line of 9-point text
constexpr int ChartHeight = 1150;
// The chart and the residual plot side by side: the chart takes this share
// of the width.
constexpr double ChartShareBesideResiduals = 0.56;
constexpr int ChartHeightBesideResiduals = 1000;
constexpr int TableHeading = 2 * LineHeight;
constexpr int Footer = 2 * LineHeight;

// A text of so many points on the page. The painter is scaled from the
// layout's 300 dpi to the device's, which scales the font too: its size is
// given at 300 dpi, so that a printer at 1200 dpi prints it as the PDF does.
void SetFont(QCPPainter& painter, int points, bool bold = false, bool struck = false) {
    QFont font = platform::ArialFont(10, bold);
    font.setPointSizeF(points * static_cast<double>(Dpi) / painter.device()->logicalDpiY());
    font.setStrikeOut(struck);
    painter.setFont(font);
}

struct Geometry {
    QRect page;  // the printable area, in dots
    int tableRows;  // a page of the table holds so many
};

Geometry GeometryOf() {
    const int width = static_cast<int>(std::lround((210 - 2 * Margin) / 25.4 * Dpi));
    const int height = static_cast<int>(std::lround((297 - 2 * Margin) / 25.4 * Dpi));
    return {QRect(0, 0, width, height), (height - TableHeading - Footer) / LineHeight};
}

// The first page, then the table's.
int PagesOf(const Geometry& g, int rows) { return 1 + std::max(1, (rows + g.tableRows - 1) / g.tableRows); }

void Footnote(QCPPainter& painter, const QRect& page, int number, int pages) {
    SetFont(painter, 8);
    painter.drawText(QRect(page.left(), page.bottom() - LineHeight, page.width(), LineHeight), Qt::AlignCenter,
                     QStringLiteral("Seite %1 von %2").arg(number).arg(pages));
}

// A line of cells at the given left edges.
void Cells(QCPPainter& painter, int y, const QList<int>& lefts, int right, const QStringList& texts) {
    for (qsizetype i = 0; i < texts.size() && i < lefts.size(); ++i) {
        const int end = i + 1 < lefts.size() ? lefts[i + 1] : right;
        painter.drawText(QRect(lefts[i], y, end - lefts[i] - 20, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         texts[i]);
    }
}

// A row of cells that wraps each text within its column where it does not
// fit on one line; the height it took, at least a line's.
int WrappedCells(QCPPainter& painter, int y, const QList<int>& lefts, int right, const QStringList& texts) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int inset = (LineHeight - painter.fontMetrics().height()) / 2;  // as a one-line cell centres its text
    int height = LineHeight;
    for (qsizetype i = 0; i < texts.size() && i < lefts.size(); ++i) {
        const int end = i + 1 < lefts.size() ? lefts[i + 1] : right;
        const QRect box(lefts[i], y + inset, end - lefts[i] - 20, 20 * LineHeight);
        const QRect needed = painter.boundingRect(box, flags, texts[i]);
        painter.drawText(QRect(box.left(), box.top(), box.width(), needed.height()), flags, texts[i]);
        height = std::max(height, needed.height() + 2 * inset);
    }
    return height;
}

// The residuals of the first part that has them: the plot, and the table's
// ŷ and residual.
const std::vector<engine::Residual>& ResidualsOf(const ReportContent& content) {
    static const std::vector<engine::Residual> none;
    for (const ReportPart& part : content.parts)
        if (!part.residuals.empty()) return part.residuals;
    return none;
}

// The residuals against x, drawn as the statistics window draws them.
void PaintResidualPlot(QCPPainter& painter, const QRect& target, const ReportContent& content) {
    platform::TChart plot(nullptr);
    plot.resize(700, 380);
    plot.SetSeparators(content.decimal, content.group);
    ResidualSeries(&plot).Show(ResidualsOf(content));
    if (!content.xName.isEmpty()) plot.SetAxisLabels(content.xName, plot.AxisLabels().second);
    plot.replot();
    plot.PaintInto(painter, target);
}

// When the report was made, in the locale's short form but with the year's
// four digits, as a filed record needs it.
QString MadeText(const QDateTime& made) {
    QString format = QLocale().dateTimeFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return QLocale().toString(made, format);
}

void PaintFirstPage(QCPPainter& painter, const Geometry& g, const ReportContent& content, int pages) {
    const QRect& page = g.page;
    int y = page.top();
    SetFont(painter, 16, true);
    painter.drawText(QRect(page.left(), y, page.width(), 2 * LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Lineare Regression"));
    y += 2 * LineHeight;
    SetFont(painter, 9);
    QStringList head = {MadeText(content.made), content.source,
                        QStringLiteral("n = %1").arg(content.pairs.size() - content.excluded.size())};
    if (!content.model.isEmpty()) head[2] += QStringLiteral(", Modell: ") + content.model;
    for (const QString& line : head) {
        painter.drawText(QRect(page.left(), y, page.width(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += LineHeight;
    }
    y += LineHeight / 2;
    SetFont(painter, 14);
    painter.drawText(QRect(page.left(), y, page.width(), 2 * LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     content.equation);
    y += 2 * LineHeight;
    SetFont(painter, 9);
    // The six results in two columns of three, as the window groups them.
    const int column = page.width() / 4;
    for (qsizetype i = 0; i < content.results.size(); ++i) {
        const int left = page.left() + (i < 3 ? 0 : 2 * column);
        const int top = y + static_cast<int>(i % 3) * LineHeight;
        Cells(painter, top, {left, left + column / 3}, left + 2 * column,
              {content.results[i].first + QStringLiteral(" ="), content.results[i].second});
    }
    y += 3 * LineHeight + LineHeight / 2;
    // The residual plot beside the chart, where an evaluation has residuals.
    if (ResidualsOf(content).empty()) {
        if (content.paintChart) content.paintChart(painter, QRect(page.left(), y, page.width(), ChartHeight));
        y += ChartHeight + LineHeight / 2;
    } else {
        const int chartWidth = static_cast<int>(page.width() * ChartShareBesideResiduals);
        if (content.paintChart) content.paintChart(painter, QRect(page.left(), y, chartWidth, ChartHeightBesideResiduals));
        PaintResidualPlot(painter,
                          QRect(page.left() + chartWidth + LineHeight / 2, y,
                                page.width() - chartWidth - LineHeight / 2, ChartHeightBesideResiduals),
                          content);
        y += ChartHeightBesideResiduals + LineHeight / 2;
    }
    const QList<int> lefts = {page.left(), page.left() + page.width() * 3 / 10, page.left() + page.width() * 13 / 20};
    for (const ReportPart& part : content.parts) {
        if (part.pageOfItsOwn) continue;
        SetFont(painter, 9, true);
        painter.drawText(QRect(page.left(), y, page.width(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter, part.title);
        y += LineHeight;
        SetFont(painter, 8);
        for (const FigureRow& row : part.rows)
            y += WrappedCells(painter, y, lefts, page.right(),
                              {row.name + (row.toolTip.isEmpty() ? QString() : u' ' + row.toolTip), row.value, row.centre});
    }
    Footnote(painter, page, 1, pages);
}

void PaintTableHeading(QCPPainter& painter, int y, const QList<int>& lefts, int right) {
    SetFont(painter, 8, true);
    Cells(painter, y, lefts, right,
          {QStringLiteral("Nr"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("ŷ"),
           QStringLiteral("Residuum")});
    painter.drawLine(QLineF(lefts.front(), y + LineHeight, right, y + LineHeight));
    SetFont(painter, 8);
}

}  // namespace

int ReportPageCount(const ReportContent& content) {
    const auto own = std::count_if(content.parts.begin(), content.parts.end(),
                                   [](const ReportPart& part) { return part.pageOfItsOwn; });
    return PagesOf(GeometryOf(), static_cast<int>(content.pairs.size())) + static_cast<int>(own);
}

Outcome<> PaintReport(QPagedPaintDevice& device, const ReportContent& content) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter));
    const Geometry g = GeometryOf();
    const int pages = ReportPageCount(content);
    const Failure failed{QStringLiteral("Der Bericht konnte nicht gezeichnet werden: das Ausgabegerät nimmt keine "
                                        "Seiten an.")};
    QCPPainter painter;
    if (!painter.begin(&device)) return failed;
    // The device's dots, whatever its resolution: the layout is in 300 dpi.
    const double scale = device.logicalDpiX() / static_cast<double>(Dpi);
    painter.scale(scale, scale);
    PaintFirstPage(painter, g, content, pages);
    const QRect& page = g.page;
    // The pages of their own: each part's heading, its settings, its rows.
    int number = 1;
    for (const ReportPart& part : content.parts) {
        if (!part.pageOfItsOwn) continue;
        if (!device.newPage()) return failed;
        int y = page.top();
        SetFont(painter, 9, true);
        painter.drawText(QRect(page.left(), y, page.width(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter, part.title);
        y += LineHeight;
        SetFont(painter, 8);
        // The settings wrap onto as many lines as they take.
        const QRect settings = painter.boundingRect(QRect(page.left(), y, page.width(), 4 * LineHeight),
                                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, part.settings);
        painter.drawText(QRect(page.left(), y, page.width(), settings.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, part.settings);
        y += std::max(LineHeight, settings.height()) + LineHeight / 2;
        // The values start after the longest name, from 45 % to 62 % of the width.
        int widest = 0;
        for (const FigureRow& row : part.rows) widest = std::max(widest, painter.fontMetrics().horizontalAdvance(row.name));
        const int nameWidth = std::clamp(widest + LineHeight, page.width() * 9 / 20, page.width() * 62 / 100);
        const QList<int> columns = {page.left(), page.left() + nameWidth};
        for (const FigureRow& row : part.rows) {
            // A long value (the points outside the band, a remark) wraps in
            // its column rather than running off the page.
            y += WrappedCells(painter, y, columns, page.right(), {row.name, row.value});
            // What the window says of a row in its tooltip, under it.
            if (!row.toolTip.isEmpty()) {
                SetFont(painter, 7);
                painter.drawText(QRect(columns[1], y, page.right() - columns[1], 2 * LineHeight),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.toolTip);
                y += 2 * LineHeight;
                SetFont(painter, 8);
            }
        }
        if (!part.plots.isEmpty()) {
            y += LineHeight / 2;
            const int count = static_cast<int>(part.plots.size());
            const int width = page.width() / count;
            const int height = std::min(page.bottom() - Footer - y, width * 3 / 4);
            for (int i = 0; i < count; ++i)
                if (height > 0) part.plots[i](painter, QRect(page.left() + i * width, y, width - LineHeight / 2, height));
        }
        Footnote(painter, page, ++number, pages);
    }
    const std::vector<engine::Residual>& residuals = ResidualsOf(content);
    const QList<int> lefts = {page.left(), page.left() + page.width() / 12, page.left() + page.width() * 4 / 12,
                              page.left() + page.width() * 7 / 12, page.left() + page.width() * 19 / 24};
    int row = 0;
    for (++number; number <= pages; ++number) {
        if (!device.newPage()) return failed;
        int y = page.top();
        const int rows = g.tableRows;
        PaintTableHeading(painter, y, lefts, page.right());
        y += TableHeading;
        for (int end = std::min(row + rows, static_cast<int>(content.pairs.size())); row < end; ++row) {
            const QStringList& pair = content.pairs[row];
            const auto of = std::find_if(residuals.begin(), residuals.end(),
                                         [pair = row + 1](const engine::Residual& r) { return r.pair == pair; });
            const engine::Residual* r = of != residuals.end() ? &*of : nullptr;
            // A pair left out is struck through in grey, as in the table.
            const bool excluded = content.excluded.contains(row + 1);
            if (excluded) {
                SetFont(painter, 8, false, true);
                painter.setPen(QColor(0x80, 0x80, 0x80));
            }
            Cells(painter, y, lefts, page.right(),
                  {QString::number(row + 1), pair.value(0), pair.value(1),
                   r ? QString::fromStdString(r->fittedText) : QString(),
                   r ? QString::fromStdString(r->residualText) : QString()});
            if (excluded) {
                SetFont(painter, 8);
                painter.setPen(Qt::black);
            }
            y += LineHeight;
        }
        Footnote(painter, page, number, pages);
    }
    if (!painter.end()) return failed;
    return {};
}

Outcome<QByteArray> ReportPdf(const ReportContent& content) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(Dpi);
        pdf.setTitle(QStringLiteral("Lineare Regression: %1").arg(content.source));
        pdf.setCreator(QStringLiteral("Lineare Regression " REGRESSION_VERSION));
        if (const Outcome<> painted = PaintReport(pdf, content); !painted) return Failure{painted.Message()};
    }
    if (buffer.data().isEmpty())
        return Failure{QStringLiteral("Der Bericht konnte nicht als PDF erzeugt werden; gespeichert wurde nichts.")};
    return buffer.data();
}
