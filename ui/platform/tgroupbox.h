#pragma once

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <optional>

namespace platform {

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent) : QGroupBox(parent) {}
    TGroupBox(const TGroupBox&) = delete;
    TGroupBox& operator=(const TGroupBox&) = delete;

    // A title longer than the laid-out one takes a smaller font, down from
    // the group's own, until it fits the frame; the controls inside keep
    // theirs.
    void SetFittingTitle(const QString& title) {
        if (!placeFont_) {
            placeFont_ = font();
            for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QFont own = child->font();
                own.setResolveMask(QFont::AllPropertiesResolved);
                child->setFont(own);
            }
        }
        QFont fitting = *placeFont_;
        setFont(fitting);
        setTitle(title);
        const bool byPixels = fitting.pixelSize() > 0;
        while (TitleWidth() > width() - 2 * TitleInset) {
            if (byPixels && fitting.pixelSize() > 1)
                fitting.setPixelSize(fitting.pixelSize() - 1);
            else if (!byPixels && fitting.pointSizeF() > 1)
                fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
            else
                break;
            setFont(fitting);
        }
    }

private:
    static constexpr int TitleInset = 4;  // the frame's corner beyond the title's end

    int TitleWidth() const {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this).right() + 1;
    }

    std::optional<QFont> placeFont_;
};

}  // namespace platform
