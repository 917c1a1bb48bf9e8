#pragma once
// The program's look: Qt's Fusion style, with the frame of a group box drawn
// in code. Fusion draws that frame from a picture it reads from a file, and
// the first picture read loads every image format plugin (SVG, GIF, JPEG …),
// some 3 ms of the window's start; the frame drawn here has the picture's
// pixels.

#include <QProxyStyle>

namespace platform {

class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    // The menu bar's extension arrows come from the base style when first
    // drawn: reading them at once loads every image format plugin, at
    // start-up, for a button a bar of fixed width never shows.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace platform
