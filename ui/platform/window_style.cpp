#include "ui/platform/window_style.h"

#include <QGroupBox>
#include <QIconEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

namespace platform {

namespace {

// An icon of the base style, asked for only when it is first drawn.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(style_, which_); }

private:
    const QIcon& Icon() {
        if (!icon_) icon_ = style_->standardIcon(which_);
        return *icon_;
    }
    const QStyle* style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

// The space above the frame of a group box without a title; one with a
// title has the title's line above it as well.
constexpr int FrameTopMargin = 3;

// Fusion's group box frame: a light grey line with softened corners, a
// faint shade inside it and a fainter fill, all laid over the background.
// The corners differ in a few pixels: the top left and bottom right are one
// corner turned, the top right and bottom left another.
struct CornerPixel {
    int dx, dy;  // from the corner pixel, inwards
    QColor topLeft, topRight;
};
const CornerPixel CornerPixels[] = {
    {0, 0, QColor(0x27, 0x27, 0x27, 0x0d), QColor(0x15, 0x15, 0x15, 0x0c)},
    {1, 0, QColor(0x5d, 0x5d, 0x5d, 0x34), QColor(0x66, 0x66, 0x66, 0x37)},
    {2, 0, QColor(0x6c, 0x6c, 0x6c, 0x34), QColor(0x6c, 0x6c, 0x6c, 0x34)},
    {0, 1, QColor(0x62, 0x62, 0x62, 0x39), QColor(0x5b, 0x5b, 0x5b, 0x35)},
    {0, 2, QColor(0x6c, 0x6c, 0x6c, 0x34), QColor(0x6c, 0x6c, 0x6c, 0x34)},
    {1, 1, QColor(0x5a, 0x5a, 0x5a, 0x1f), QColor(0x5e, 0x5e, 0x5e, 0x1e)},
    {2, 1, QColor(0, 0, 0, 0x0a), QColor(0, 0, 0, 0x0a)},
    {3, 1, QColor(0, 0, 0, 0x08), QColor(0, 0, 0, 0x08)},
    {1, 2, QColor(0, 0, 0, 0x09), QColor(0, 0, 0, 0x09)},
    {1, 3, QColor(0, 0, 0, 0x08), QColor(0, 0, 0, 0x08)},
};

// The colour laid over the background, mixed here so that every pixel is
// filled opaque: Qt blends a translucent fill of many lines on its thread
// pool, whose threads the first paint would wait to start.
QColor Over(const QColor& color, const QColor& background) {
    const int alpha = color.alpha();
    const auto mix = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
}

// The rect is the frame's outer line, at least two corners wide and high.
void DrawGroupBoxFrame(QPainter* painter, const QRect& rect, const QColor& background) {
    const QColor line(0x75, 0x75, 0x75, 0x32), shade(0, 0, 0, 0x07), fill(0, 0, 0, 0x03);
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    const auto span = [painter, &background](int x1, int y1, int x2, int y2, const QColor& color) {
        painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), Over(color, background));
    };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    span(left + 2, top + 2, right - 2, bottom - 2, fill);
    span(left + 3, top, right - 3, top, line);
    span(left + 3, bottom, right - 3, bottom, line);
    span(left, top + 3, left, bottom - 3, line);
    span(right, top + 3, right, bottom - 3, line);
    span(left + 4, top + 1, right - 4, top + 1, shade);
    span(left + 4, bottom - 1, right - 4, bottom - 1, shade);
    span(left + 1, top + 4, left + 1, bottom - 4, shade);
    span(right - 1, top + 4, right - 1, bottom - 4, shade);
    for (const CornerPixel& pixel : CornerPixels) {
        span(left + pixel.dx, top + pixel.dy, left + pixel.dx, top + pixel.dy, pixel.topLeft);
        span(right - pixel.dx, bottom - pixel.dy, right - pixel.dx, bottom - pixel.dy, pixel.topLeft);
        span(right - pixel.dx, top + pixel.dy, right - pixel.dx, top + pixel.dy, pixel.topRight);
        span(left + pixel.dx, bottom - pixel.dy, left + pixel.dx, bottom - pixel.dy, pixel.topRight);
    }
    painter->restore();
}

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    if (element != PE_FrameGroupBox) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Where Fusion puts the frame: below the title's line, if there is one.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    int top = FrameTopMargin;
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
    // Fusion's picture leaves its first row and column clear; its corners
    // are 6 pixels, and a frame too small for two of them is left to Fusion.
    const QRect frame = option->rect.adjusted(1, top + 1, 0, 0);
    if (frame.width() < 12 || frame.height() < 12) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    DrawGroupBoxFrame(painter, frame, option->palette.color(QPalette::Window));
}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace platform
