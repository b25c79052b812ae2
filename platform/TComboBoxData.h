#pragma once

#include <string>
#include <vector>

// The transfer field of a combo box: its strings and the selected one.
class TComboBoxData {
public:
    void Clear();
    void AddString(const char* text, bool isSelected = false);
    const std::vector<std::string>& GetStrings() const { return strings_; }
    // -1 when nothing is selected.
    int GetSelIndex() const { return selIndex_; }
    void Select(int index);
    // Empty when nothing is selected.
    std::string GetSelString() const;

private:
    std::vector<std::string> strings_;
    int selIndex_ = -1;
};
