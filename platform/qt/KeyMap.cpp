/*
 * Translates between Qt keys and virtual-key codes in both directions. Letters, digits and F1 to
 * F12 are computed; the other keys are looked up in one table that both functions search from the
 * top. Some Qt keys share a code, so a round trip can change the key: Key_Enter becomes VK_RETURN,
 * which comes back as Key_Return.
 */
#include "platform/qt/KeyMap.h"

#include "platform/VirtualKeys.h"

#include <array>
#include <utility>

namespace {

// Order matters to QtKeyOf, which takes the first match: Key_Return must precede Key_Enter, and
// Key_Tab must precede Key_Backtab. The array size has to match the number of entries, as a larger
// one would add pairs of zeros.
constexpr std::array<std::pair<int, unsigned>, 22> NamedKeys{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},   {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},      {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Backtab, VK_TAB},
}};

} // namespace

unsigned VirtualKeyOf(int qtKey) {
    // Qt numbers letters and digits by their upper-case ASCII codes, as the virtual keys do, so
    // the value passes unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned>(qtKey);
    // Key_F3 is 2 past Key_F1 and gives 0x70 + 2 = 0x72.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    for (const auto& [key, code] : NamedKeys) {
        if (key == qtKey) return code;
    }
    return 0;
}

int QtKeyOf(unsigned virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return static_cast<int>(virtualKey);
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    for (const auto& [key, code] : NamedKeys) {
        if (code == virtualKey) return key;
    }
    return Qt::Key_unknown;
}
