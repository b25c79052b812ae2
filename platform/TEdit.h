#pragma once

#include "platform/TControl.h"

#include <string>

// A one-line edit field. The text is kept within textLimit - 1 bytes (the
// limit counts the NUL of the caller's buffer; 0: no limit) and within the
// character limit, if one is set, never cut inside a character, whether
// typed, pasted or set.
// Transfer field: char[textLimit], a NUL-terminated UTF-8 string (none when
// textLimit is 0).
// The whole text is selected when the field gets the focus from the dialog
// (Tab, Shift+Tab, the dialog's own first focus or its activation), not when
// it is clicked.
class TEdit : public TControl {
public:
    TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    void SetText(const char* text);
    std::string GetText() const;
    // As a NUL-terminated string into buffer; returns its length.
    int GetText(char* buffer, int size) const;
    int GetTextLen() const { return static_cast<int>(GetText().size()); }
    unsigned GetTextLimit() const { return textLimit_; }
    void LimitText(unsigned textLimit);
    // At most maxChars characters (0: only the byte limit).
    void LimitChars(unsigned maxChars);
    // The window text of an edit is its text.
    void SetCaption(const char* text) override { SetText(text); }
    std::string GetWindowText() const override { return GetText(); }
    // Selects the characters from start up to end (-1: the end).
    void SetSelection(int start, int end);

    std::size_t TransferSize() const override { return textLimit_; }
    void Transfer(void* field, TTransferDirection direction) override;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;

private:
    // text within both limits.
    std::string Fitted(std::string_view text) const;

    unsigned textLimit_;
    unsigned maxChars_ = 0;
    std::string text_;
};
