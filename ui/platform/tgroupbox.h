#pragma once

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <optional>

#include "ui/platform/font_fitting.h"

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
        setTitle(title);
        ShrinkFontToFit(*this, *placeFont_, [this] { return TitleWidth() > width() - 2 * TitleInset; });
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
