#pragma once

// Platform-internal: check boxes and radio buttons whose state their
// control object decides, not Qt. The focus shows as the platform's dotted
// rectangle around the text.

#include "platform/qt/LookPainting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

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
    void paintEvent(QPaintEvent* event) override {
        TBase::paintEvent(event);
        if (!this->hasFocus()) return;
        QStyleOptionButton option;
        this->initStyleOption(&option);
        constexpr QStyle::SubElement element = std::is_base_of_v<QRadioButton, TBase>
                                                   ? QStyle::SE_RadioButtonFocusRect
                                                   : QStyle::SE_CheckBoxFocusRect;
        QPainter painter(this);
        DrawFocusMark(painter, this->style()->subElementRect(element, &option, this));
    }
};

// Connects a state button to its object: the title is its text, a click
// calls onClick.
void WireStateButton(QAbstractButton& button, const std::function<void()>& onClick);
