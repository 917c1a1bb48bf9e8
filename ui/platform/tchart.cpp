/*
 * Draws line series with QCustomPlot, but derives ticks, ranges and margins from the data itself.
 * A replot starts in PrepareReplot, which chooses a power-of-ten scale per axis, has the series
 * fill their graphs with scaled values and hands the tickers the scaled span. FitRanges then sets
 * the axis ranges, and does so again after the layout, when the drawing area's size is final.
 * Setters change state and request a replot, which waits while the chart is hidden. The export
 * methods draw the same plot on a temporary white background.
 */
#include "ui/platform/tchart.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "ui/platform/axis_label.h"
#include "ui/platform/tlineseries.h"

namespace platform {

// Ticks for a data span rather than for the axis range, which is wider by
// the markers' reach: ticks and labels stay within the data, and a
// zero-width span gets its single label. Ticks lie in the axis's plotted
// coordinates, which are the true values times 10^-decimalExponent.
class SpanTicker : public QCPAxisTicker {
public:
    void SetSpan(const TChart::Span& span, int decimalExponent) {
        span_ = span;
        decimalExponent_ = decimalExponent;
    }
    void SetSeparators(const QString& decimal, const QString& group) {
        decimal_ = decimal;
        group_ = group;
    }

    void generate(const QCPRange&, const QLocale& locale, QChar formatChar, int precision, QVector<double>& ticks,
                  QVector<double>* subTicks, QVector<QString>* tickLabels) override {
        // Decided anew on each run and before any label is made, because getTickLabel reads it,
        // also when the base class calls it.
        general_ = decimalExponent_ != 0;
        if (span_.empty || span_.minimum == span_.maximum) {
            // No tick step can be derived from a zero-width range, so the base class is bypassed
            // here. An empty span is labelled at 0, which is also where FitRanges centres the
            // axis.
            const double middle = span_.empty ? 0.0 : span_.minimum;
            ticks = {middle};
            if (subTicks) subTicks->clear();
            if (tickLabels) *tickLabels = {getTickLabel(middle, locale, formatChar, precision)};
            return;
        }
        QCPAxisTicker::generate(QCPRange(span_.minimum, span_.maximum), locale, formatChar, precision, ticks,
                                subTicks, tickLabels);
        // Ticks closer than "#,##0.###" tells apart are labelled in general form.
        if (tickLabels && !general_ && std::adjacent_find(tickLabels->begin(), tickLabels->end()) != tickLabels->end()) {
            // All labels are made again, not just the equal ones, so that one axis does not mix
            // two number forms.
            general_ = true;
            for (qsizetype i = 0; i < ticks.size(); ++i) (*tickLabels)[i] = getTickLabel(ticks[i], locale, formatChar, precision);
        }
    }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        if (general_) return FormatAxisLabelGeneral(tick, decimal_, decimalExponent_);
        return FormatAxisLabel(tick, decimal_, group_);
    }

private:
    TChart::Span span_;
    int decimalExponent_ = 0;
    bool general_ = false;
    QString decimal_ = QStringLiteral(".");
    QString group_ = QStringLiteral(",");
};

namespace {

// QCustomPlot draws ranges between about 1e-280 and 1e250 wide; data of a
// magnitude outside 1e-100..1e100 is drawn scaled by a power of ten.
TChart::AxisScale ScaleFor(const TChart::Span& span) {
    const double magnitude = span.empty ? 0 : std::max(std::fabs(span.minimum), std::fabs(span.maximum));
    // A span that a NaN or an infinity reached has no magnitude to scale by.
    if (!std::isfinite(magnitude) || magnitude == 0 || (magnitude >= 1e-100 && magnitude <= 1e100)) return {};
    // A largest magnitude of 3e120 gives exponent 120 and factor 1e-120, so the point is plotted
    // at 3 and the exponent goes to the tick labels. The power is computed as a long double
    // because a magnitude such as 1e-310 needs a factor of 1e310, beyond the range of a double;
    // this helps where long double is the wider type.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    return {std::pow(10.0L, static_cast<long double>(-exponent)), exponent};
}

TChart::Span Scaled(const TChart::Span& span, const TChart::AxisScale& scale) {
    if (span.empty || scale.exponent == 0) return span;
    return {static_cast<double>(span.minimum * scale.factor), static_cast<double>(span.maximum * scale.factor), false};
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent), bottomTicker_(new SpanTicker), leftTicker_(new SpanTicker) {
    legend->setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    xAxis->setTicker(bottomTicker_);
    yAxis->setTicker(leftTicker_);
    // A closed frame around the drawing: top and right axes without ticks.
    for (QCPAxis* axis : {xAxis2, yAxis2}) {
        axis->setVisible(true);
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    xAxis->grid()->setZeroLinePen(Qt::NoPen);
    yAxis->grid()->setZeroLinePen(Qt::NoPen);
    axisRect()->setBackground(Qt::NoBrush);
    connect(this, &QCustomPlot::beforeReplot, this, &TChart::PrepareReplot);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
    connect(this, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        // Emitted on each move, with a null series and index -1 away from the markers, so a
        // receiver can tell that the mouse has left a point. A click is reported only when it hits
        // one.
        const auto [series, index] = PointAt(event->position());
        emit PointHovered(series, index, event->globalPosition().toPoint());
    });
    connect(this, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return;
        if (const auto [series, index] = PointAt(event->position()); series) emit PointClicked(series, index);
    });
    // The room for markers is measured in pixels, so the ranges are fitted once more when the
    // layout has settled the size of the axis rectangle, before the plot is drawn. Exports lay the
    // plot out at their own size and pass through here too.
    connect(this, &QCustomPlot::afterLayout, this, &TChart::FitRanges);
}

void TChart::SetTitle(const QString& text, const QFont& font, const QColor& color) {
    if (!title_) {
        // The first title pushes the existing plot down a row; later calls reuse the element, so
        // no second row appears. The layout owns it.
        plotLayout()->insertRow(0);
        title_ = new QCPTextElement(this);
        plotLayout()->addElement(0, 0, title_);
    }
    title_->setText(text);
    title_->setFont(font);
    title_->setTextColor(color);
    Invalidate();
}

void TChart::SetAxisTitles(const QString& bottom, const QString& left, const QFont& font, const QColor& color) {
    for (auto [axis, text] : {std::pair{xAxis, bottom}, std::pair{yAxis, left}}) {
        axis->setLabel(text);
        axis->setLabelFont(font);
        axis->setLabelColor(color);
    }
    Invalidate();
}

void TChart::SetAxisLabels(const QString& bottom, const QString& left) {
    xAxis->setLabel(bottom);
    yAxis->setLabel(left);
    Invalidate();
}

std::pair<QString, QString> TChart::AxisLabels() const { return {xAxis->label(), yAxis->label()}; }

void TChart::SetSeparators(const QString& decimal, const QString& group) {
    bottomTicker_->SetSeparators(decimal, group);
    leftTicker_->SetSeparators(decimal, group);
    Invalidate();
}

void TChart::SetMarginPercents(int top, int bottom, int left, int right) {
    // QMargins takes left, top, right, bottom, an order different from this method's parameters.
    // The numbers are percentages here and become pixels in PrepareReplot.
    marginPercents_ = QMargins(left, top, right, bottom);
    Invalidate();
}

// A hidden chart is drawn when it is shown: by the replot of its first
// resize, or else by one queued here.
void TChart::Invalidate() {
    // Queued replots are merged, so several setters called in a row cost one drawing.
    if (isVisible())
        replot(QCustomPlot::rpQueuedReplot);
    else
        changedWhileHidden_ = true;
}

// Unlike Invalidate, this draws a visible chart before it returns.
void TChart::ReplotIfShown() {
    if (isVisible())
        replot();
    else
        changedWhileHidden_ = true;
}

std::pair<TLineSeries*, int> TChart::PointAt(const QPointF& pixel) const {
    std::pair<TLineSeries*, int> nearest{nullptr, -1};
    double best = 0;
    for (TLineSeries* series : series_) {
        if (!series->MarkersVisible()) continue;
        // Distances are in pixels and compared squared, which saves the root. With a marker reach
        // of 4 the limit is 6: a point 3 across and 4 down has 25 against 36 and is hit. On a tie
        // the point found first stays.
        const double reach = series->MarkerReach() + 2;
        const auto data = series->Graph()->data();
        int position = 0;
        for (auto point = data->constBegin(); point != data->constEnd(); ++point, ++position) {
            const double dx = xAxis->coordToPixel(point->key) - pixel.x();
            const double dy = yAxis->coordToPixel(point->value) - pixel.y();
            const double distance = dx * dx + dy * dy;
            if (distance <= reach * reach && (!nearest.first || distance < best)) {
                // The position counts in the graph's order, which QCustomPlot keeps sorted by key,
                // so it has to be translated into the series' own index.
                nearest = {series, series->AddedIndex(position)};
                best = distance;
            }
        }
    }
    return nearest;
}

QImage TChart::ToImage(double scale) const {
    return const_cast<TChart*>(this)->toPixmap(width(), height(), scale).toImage();
}

void TChart::SetScreenBackground(const QColor& color) {
    // Remembered because the exports replace the background with white and need the colour to put
    // back.
    screenBackground_ = color;
    setBackground(color);
}

namespace {

// Draws on white while it lives, then gives the chart its screen look back.
class WhiteBackground {
public:
    WhiteBackground(QCustomPlot& chart, const QColor& screen) : chart_(chart), screen_(screen) {
        chart_.setBackground(Qt::white);
    }
    ~WhiteBackground() { chart_.setBackground(screen_); }

private:
    QCustomPlot& chart_;
    QColor screen_;
};

// font-family="Arial" becomes font-family="'Arial', 'Liberation Sans',
// sans-serif", so that a viewer without the font picks a like one.
QByteArray WithFontFallbacks(const QByteArray& svg) {
    // Matches only a single family name without quotes or commas. A list of families is left
    // alone, and so is text that has already been through here.
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"',]+)\""));
    QString text = QString::fromUtf8(svg);
    text.replace(family, QStringLiteral("font-family=\"'\\1', 'Liberation Sans', 'DejaVu Sans', sans-serif\""));
    return text.toUtf8();
}

}  // namespace

QImage TChart::ExportImage(double scale) {
    const WhiteBackground white(*this, screenBackground_);
    QImage image = ToImage(scale);
    // An inch is 0.0254 metres, so scale 1 gives 3937 dots per metre, or 100 per inch, and scale 2
    // gives 7874. An 800 pixel wide chart thus keeps a nominal width of 8 inches at either scale.
    const int dotsPerMeter = qRound(100 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

bool TChart::WriteImage(QIODevice* device, ImageFormat format, double scale) {
    switch (format) {
        case ImageFormat::Png:
            return ExportImage(scale).save(device, "PNG");
        case ImageFormat::Svg: {
            const WhiteBackground white(*this, screenBackground_);
            // Collected in memory first, because the font names are replaced in the finished text.
            // A failure while drawing therefore leaves the device unwritten.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator drawing;
            drawing.setOutputDevice(&buffer);
            drawing.setSize(size());
            drawing.setViewBox(rect());
            drawing.setResolution(96);  // a pixel a 96th of an inch, as browsers draw it
            if (title_) drawing.setTitle(title_->text());
            QCPPainter painter;
            if (!painter.begin(&drawing)) return false;
            toPainter(&painter, width(), height());
            // The generator completes its document when the painter ends, so the buffer may be
            // read only after this.
            if (!painter.end()) return false;
            const QByteArray svg = WithFontFallbacks(buffer.data());
            // A short write counts as a failure, as does the -1 of a device error.
            return device->write(svg) == svg.size();
        }
        case ImageFormat::Pdf: {
            const WhiteBackground white(*this, screenBackground_);
            // One page of the chart's size, a pixel a 96th of an inch.
            QPdfWriter page(device);
            page.setResolution(96);
            // Points are 72 to the inch: a chart 640 pixels wide gets a page of 480 points, which
            // at 96 dots per inch is 640 units again.
            page.setPageSize(QPageSize(QSizeF(width() * 72.0 / 96, height() * 72.0 / 96), QPageSize::Point));
            // With page margins the drawing would start inside them and no longer fit the page.
            page.setPageMargins(QMarginsF());
            QCPPainter painter;
            if (!painter.begin(&page)) return false;
            // Each call adds a flag and keeps the one before. Together they make QCustomPlot emit
            // lines and text directly instead of pasting cached pixmaps.
            painter.setMode(QCPPainter::pmVectorized);
            painter.setMode(QCPPainter::pmNoCaching);
            toPainter(&painter, width(), height());
            return painter.end();
        }
    }
    return false;
}

void TChart::PaintInto(QCPPainter& painter, const QRectF& target) {
    const WhiteBackground white(*this, screenBackground_);
    // Needed because toPainter does not emit beforeReplot, so changes since the last replot would
    // otherwise be missed.
    PrepareReplot();  // the series and ranges as the next repaint would have them
    // The target's units per inch: the device's dots, over the painter's scale.
    const double unitsPerInch = painter.device()->logicalDpiX() / std::max(painter.worldTransform().m11(), 1e-9);
    // On a 600 dpi device with a painter scaled by 2 there are 300 units to the inch; for a 96 dpi
    // screen the scale is 3.125. A target 1250 units wide is then laid out as 400 pixels, so text
    // and lines keep their physical size.
    const double scale = unitsPerInch / std::max(logicalDpiX(), 1);
    const int layoutWidth = std::max(1, static_cast<int>(std::lround(target.width() / scale)));
    const int layoutHeight = std::max(1, static_cast<int>(std::lround(target.height() / scale)));
    painter.save();
    // Moves before scaling, since the target's corner is given in the caller's units.
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    toPainter(&painter, layoutWidth, layoutHeight);
    painter.restore();
    updateLayout();  // back to the widget's own size, which the mouse maps through
}

void TChart::resizeEvent(QResizeEvent* event) {
    changedWhileHidden_ = false;  // QCustomPlot replots on every resize
    QCustomPlot::resizeEvent(event);
}

void TChart::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    // Still set if no resize followed the change, as when a chart is hidden and shown again at the
    // same size.
    if (changedWhileHidden_) {
        changedWhileHidden_ = false;
        replot(QCustomPlot::rpQueuedReplot);
    }
}

TChart::Span TChart::ComputeSpan(bool bottom) const {
    Span span;
    for (const TLineSeries* series : series_) {
        double minimum = 0, maximum = 0;
        // A series without extremes adds nothing; if none has any, the span stays empty. Series
        // over 1..5 and 3..9 give 1..9.
        if (!(bottom ? series->XExtremes(minimum, maximum) : series->YExtremes(minimum, maximum))) continue;
        span.minimum = span.empty ? minimum : std::min(span.minimum, minimum);
        span.maximum = span.empty ? maximum : std::max(span.maximum, maximum);
        span.empty = false;
    }
    return span;
}

QVector<QString> TChart::BottomLabels() const { return xAxis->tickVectorLabels(); }

QVector<QString> TChart::LeftLabels() const { return yAxis->tickVectorLabels(); }

void TChart::PrepareReplot() {
    // The scales come first: the graphs, the tickers and the ranges must all use the same factor,
    // or points and labels would disagree.
    bottomScale_ = ScaleFor(BottomSpan());
    leftScale_ = ScaleFor(LeftSpan());
    for (TLineSeries* series : series_) series->SyncGraph(bottomScale_.factor, leftScale_.factor);
    const QMargins& m = marginPercents_;
    plotLayout()->setMargins(QMargins(width() * m.left() / 100, height() * m.top() / 100, width() * m.right() / 100,
                                      height() * m.bottom() / 100));
    bottomTicker_->SetSpan(Scaled(BottomSpan(), bottomScale_), bottomScale_.exponent);
    leftTicker_->SetSpan(Scaled(LeftSpan(), leftScale_), leftScale_.exponent);
    FitRanges();
}

void TChart::FitRanges() {
    int reach = 0;
    for (const TLineSeries* series : series_) reach = std::max(reach, series->MarkerReach());
    const auto fit = [reach](QCPAxis* axis, QCPAxis* twin, const Span& span, int pixels) {
        double lower = 0, upper = 0;
        // validRange also turns down spans that are too narrow, too wide or not finite for
        // QCustomPlot, so these are treated like a single value.
        const bool flat = span.empty || !QCPRange::validRange(span.minimum, span.maximum);
        if (flat) {
            const double middle = span.empty ? 0.0 : (span.minimum + span.maximum) / 2;
            // A value of 50 gets the range 49.99995 to 50.00005, which centres it; a relative
            // width would be zero at 0, so 1 is used there.
            const double half = middle == 0 ? 1.0 : std::fabs(middle) * 1e-6;
            lower = middle - half;
            upper = middle + half;
        } else {
            const double width = span.maximum - span.minimum;
            const int inner = pixels - 2 * reach;
            // Widens the range so that markers at the ends are not cut off. For data 0..100 on 420
            // pixels with a reach of 10, inner is 400 and pad 2.5; the range -2.5..102.5 has 4
            // pixels per unit, so pad is 10 pixels. An area too small for the markers gets 2
            // percent instead.
            const double pad = inner > 0 ? width * reach / inner : width * 0.02;
            lower = span.minimum - pad;
            upper = span.maximum + pad;
        }
        // Setting a range does not itself start a replot, so this may run in the middle of one.
        axis->setRange(lower, upper);
        twin->setRange(lower, upper);
    };
    fit(xAxis, xAxis2, Scaled(BottomSpan(), bottomScale_), axisRect()->width());
    fit(yAxis, yAxis2, Scaled(LeftSpan(), leftScale_), axisRect()->height());
}

}  // namespace platform
