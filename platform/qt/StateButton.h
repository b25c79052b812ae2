#pragma once

// Platform-internal: check boxes and radio buttons whose state their
// control object decides, not Qt. The focus shows as the platform's dotted
// rectangle around the text.

#include "platform/qt/LookPainting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <functional>
#include <type_traits>

template <class TBase> class TStateButton : public TBase {
public:
    explicit TStateButton(QWidget* parent) : TBase(parent) {
        this->setCheckable(true);
        this->setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        constexpr bool radio = std::is_base_of_v<QRadioButton, TBase>;
        QStylePainter painter(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        // The style's own focus frame gives way to the platform's mark.
        option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
        if (!this->hasFocus()) return;
        DrawFocusMark(painter, this->style()->subElementRect(radio ? QStyle::SE_RadioButtonFocusRect
                                                                   : QStyle::SE_CheckBoxFocusRect,
                                                             &option, this));
    }
};

// Connects a state button to its object: the title is its text, a click
// calls onClick.
void WireStateButton(QAbstractButton& button, const std::function<void()>& onClick);
