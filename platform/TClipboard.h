#pragma once

#include <optional>
#include <string>
#include <string_view>

class TWindow;

// The desktop's clipboard in the steps the program takes: open, empty, set
// text, close. Text is UTF-8 in and Unicode text on the clipboard, with its
// line ends as given. Only one clipboard is open at a time; the destructor
// closes it.
class TClipboard {
public:
    TClipboard() = default;
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    // False when the clipboard is open elsewhere or the desktop has none.
    bool Open(TWindow* owner);
    bool IsOpen() const { return open_; }
    bool Empty();
    bool SetText(std::string_view utf8);
    void Close();

    // The clipboard's text now, if it holds text.
    static std::optional<std::string> GetText();

private:
    bool open_ = false;
};
