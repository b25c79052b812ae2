/*
 * Builds control templates and keeps whole dialog templates in a map by resource id. The helpers
 * for each kind of control all go through MakeControl, which fills the common fields; a finished
 * template is moved into the map and later looked up by pointer.
 */
#include "platform/DialogTemplate.h"

#include <map>
#include <utility>

namespace {

std::map<int, TDialogTemplate>& Dialogs() {
    // Built on first use, so registration also works from static initializers in other source
    // files.
    static std::map<int, TDialogTemplate> dialogs;
    return dialogs;
}

} // namespace

// With duplicate ids the first control in template order wins. The pointer refers into this
// template's own Controls.
const TControlTemplate* TDialogTemplate::Find(int id) const {
    for (const TControlTemplate& control : Controls) {
        if (control.Id == id) return &control;
    }
    return nullptr;
}

TControlTemplate MakeControl(TControlClass cls, std::string text, int id, int x, int y, int w,
                             int h, std::uint32_t style) {
    TControlTemplate control;
    control.Class = cls;
    control.Id = id;
    control.Text = std::move(text);
    control.X = x;
    control.Y = y;
    control.W = w;
    control.H = h;
    control.Style = style;
    return control;
}

TControlTemplate BlackFrame(int id, int x, int y, int w, int h) {
    return MakeControl(TControlClass::Static, {}, id, x, y, w, h, SS_BLACKFRAME);
}

TControlTemplate Icon(int iconResId, int id, int x, int y, int w, int h) {
    TControlTemplate control = MakeControl(TControlClass::Static, {}, id, x, y, w, h, SS_ICON);
    // Set afterwards because MakeControl has no parameter for it; other controls keep the default.
    control.IconResId = iconResId;
    return control;
}

TControlTemplate ListBox(int id, int x, int y, int w, int h, std::uint32_t style) {
    return MakeControl(TControlClass::ListBox, {}, id, x, y, w, h, style);
}

TControlTemplate ComboBox(int id, int x, int y, int w, int h, std::uint32_t style) {
    return MakeControl(TControlClass::ComboBox, {}, id, x, y, w, h, style);
}

TControlTemplate EditText(int id, int x, int y, int w, int h, std::uint32_t style) {
    return MakeControl(TControlClass::Edit, {}, id, x, y, w, h, style);
}

void RegisterDialogTemplate(int resId, TDialogTemplate dialog) {
    // Replacing a registered id assigns into the same map node: earlier template pointers stay
    // valid, but control pointers got from its Find do not.
    Dialogs()[resId] = std::move(dialog);
}

const TDialogTemplate* FindDialogTemplate(int resId) {
    const auto it = Dialogs().find(resId);
    return it == Dialogs().end() ? nullptr : &it->second;
}
