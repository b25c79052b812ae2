#pragma once

// Platform-internal: check boxes and radio buttons whose state their
// control object decides, not Qt.

#include <QAbstractButton>

#include <functional>

template <class TBase> class TStateButton : public TBase {
public:
    explicit TStateButton(QWidget* parent) : TBase(parent) {
        this->setCheckable(true);
        this->setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {}
};

// Connects a state button to its object: the title is its text, a click
// calls onClick.
void WireStateButton(QAbstractButton& button, const std::function<void()>& onClick);
