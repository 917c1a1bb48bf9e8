#pragma once

#include <QLabel>

#include "ui/platform/font_fitting.h"

namespace platform {

// A text label that shows its whole caption: it grows beyond the size it was
// laid out with, or, when it is given a room of its own (SetRoom), grows
// within that room only and draws a caption too wide for it in a smaller
// size of its font, just small enough.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent) : QLabel(parent) {}
    TLabel(const TLabel&) = delete;
    TLabel& operator=(const TLabel&) = delete;

    void SetCaption(const QString& caption) {
        setText(caption);
        FitCaption();
    }
    // The widest the label may become, from its left edge; 0: no limit.
    void SetRoom(int width) {
        room_ = width;
        // Its own from now on: a smaller title font of its group is not its.
        placeFont_ = font();
        placeFont_.setResolveMask(QFont::AllPropertiesResolved);
        FitCaption();
    }
    int Room() const { return room_; }
    // Fixes the laid-out size; the label grows beyond it only for a caption.
    void SetBounds(const QRect& bounds) {
        layoutSize_ = bounds.size();
        setGeometry(bounds);
        if (!text().isEmpty()) FitCaption();
    }

private:
    void FitCaption() {
        if (room_ > 0) ShrinkToRoom();
        const QSize hint = sizeHint();
        const int width = qMax(layoutSize_.width(), hint.width());
        resize(room_ > 0 ? qMin(width, qMax(room_, layoutSize_.width())) : width, qMax(layoutSize_.height(), hint.height()));
    }

    // The largest size of the label's own font, down from its laid-out one,
    // at which the caption fits the room.
    void ShrinkToRoom() {
        ShrinkFontToFit(*this, placeFont_, [this] { return sizeHint().width() > room_; });
    }

    QSize layoutSize_;
    int room_ = 0;
    QFont placeFont_;
};

}  // namespace platform
