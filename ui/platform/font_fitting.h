#pragma once
// A text fitted to its place by its font: the widget takes the largest size
// of the given font, down from it by a pixel or half a point at a time, at
// which the text no longer runs too wide (or the smallest size).

#include <QFont>
#include <QWidget>

namespace platform {

template <class TooWide>
void ShrinkFontToFit(QWidget& widget, QFont font, TooWide tooWide) {
    widget.setFont(font);
    const bool byPixels = font.pixelSize() > 0;
    while (tooWide()) {
        if (byPixels && font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
        else if (!byPixels && font.pointSizeF() > 1)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        else
            break;
        widget.setFont(font);
    }
}

}  // namespace platform
