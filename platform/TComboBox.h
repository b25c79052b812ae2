#pragma once

#include "platform/TComboBoxData.h"
#include "platform/TControl.h"

#include <string>
#include <vector>

class QComboBox;

// Notifications of combo boxes.
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_SETFOCUS = 3;
inline constexpr unsigned CBN_KILLFOCUS = 4;
inline constexpr unsigned CBN_DROPDOWN = 7;
inline constexpr unsigned CBN_CLOSEUP = 8;

// A drop-down list (CBS_DROPDOWNLIST) of a dialog template; CBS_SORT keeps
// the strings in order as list boxes do. The selection has changed by the
// time CBN_CLOSEUP arrives. Transfer field: TComboBoxData.
class TComboBox : public TControl {
public:
    TComboBox(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    int AddString(const char* text);
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const { return static_cast<int>(strings_.size()); }
    std::string GetString(int index) const;
    // -1 when nothing is selected.
    int GetSelIndex() const { return selIndex_; }
    // index -1 clears the selection; LB_ERR (-1) for an index outside.
    int SetSelIndex(int index);
    // The selected string, empty when none.
    std::string GetText() const;

    void ShowList(bool show = true);

    std::size_t TransferSize() const override { return sizeof(TComboBoxData); }
    std::size_t TransferAlign() const override { return alignof(TComboBoxData); }
    void Transfer(void* field, TTransferDirection direction) override;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;

private:
    QComboBox* Box() const;
    void Rebuild();

    std::vector<std::string> strings_;
    int selIndex_ = -1;
};
