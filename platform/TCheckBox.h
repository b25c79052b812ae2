#pragma once

#include "platform/TControl.h"

#include <cstdint>

// Check states.
inline constexpr unsigned BF_UNCHECKED = 0;
inline constexpr unsigned BF_CHECKED = 1;

// A check box (BS_CHECKBOX, or BS_AUTOCHECKBOX, which checks itself when
// clicked). A click arrives at the dialog as the command of its id.
// Transfer field: std::uint16_t, BF_CHECKED or BF_UNCHECKED.
class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    unsigned GetCheck() const { return state_; }
    void SetCheck(unsigned state);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(state_ == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

    std::size_t TransferSize() const override { return sizeof(std::uint16_t); }
    std::size_t TransferAlign() const override { return alignof(std::uint16_t); }
    void Transfer(void* field, TTransferDirection direction) override;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
    // What a click does before the dialog hears of it.
    virtual void Clicked();
    bool IsAuto() const;

private:
    unsigned state_ = BF_UNCHECKED;
};
