/*
 * Keeps a string list and a selected index that is -1 or a valid position: Clear resets it, and
 * Select turns an outside index into -1.
 */
#include "platform/TComboBoxData.h"

void TComboBoxData::Clear() {
    strings_.clear();
    selIndex_ = -1;
}

void TComboBoxData::AddString(const char* text, bool isSelected) {
    strings_.emplace_back(text != nullptr ? text : "");
    if (isSelected) selIndex_ = static_cast<int>(strings_.size()) - 1;
}

void TComboBoxData::Select(int index) {
    selIndex_ = index >= 0 && index < static_cast<int>(strings_.size()) ? index : -1;
}

std::string TComboBoxData::GetSelString() const {
    return selIndex_ >= 0 ? strings_[static_cast<std::size_t>(selIndex_)] : std::string();
}
