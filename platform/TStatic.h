#pragma once

#include "platform/TControl.h"

#include <string>
#include <string_view>

// A static control of a dialog template: text (SS_LEFT, SS_CENTER,
// SS_RIGHT; "&" marks a mnemonic unless SS_NOPREFIX), an icon (SS_ICON) or
// a black frame (SS_BLACKFRAME). Text is cut to textLimit - 1 bytes (0: no
// limit), never inside a character. It keeps no transfer field.
class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    void SetText(const char* text);
    std::string GetText() const { return GetWindowText(); }
    // As a NUL-terminated string into buffer; returns its length.
    int GetText(char* buffer, int size) const;
    int GetTextLen() const { return static_cast<int>(GetWindowText().size()); }
    unsigned GetTextLimit() const { return textLimit_; }
    // The window text of a static is its text (cut to the limit).
    void SetCaption(const char* text) override { SetText(text); }
    // The width in pixels that the static's painting gives text, which
    // starts at the static's left edge when it is left-aligned.
    int GetTextExtent(std::string_view text) const;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;

private:
    unsigned textLimit_;
};
