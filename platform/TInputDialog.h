#pragma once

#include "platform/TDialog.h"

class TEdit;

// The layer's own input dialog template: a prompt, an edit field, "OK" and
// "ｷｬﾝｾﾙ".
inline constexpr int IDD_INPUTDIALOG = 32514;
inline constexpr int ID_PROMPT = 4091;
inline constexpr int ID_INPUT = 4090;

// Asks for one line of text. The field starts with buffer's text and takes
// at most bufferSize - 1 bytes; "OK" copies it back into buffer and ends
// with IDOK, anything else ends with IDCANCEL and leaves buffer alone.
class TInputDialog : public TDialog {
public:
    TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer,
                 int bufferSize, TModule* module = nullptr);

    void SetupWindow() override;
    const std::string& GetPrompt() const { return prompt_; }
    // The field takes at most maxChars characters, within the buffer.
    void LimitChars(unsigned maxChars);

private:
    std::string prompt_;
    TEdit* edit_;
};
