#include "platform/DialogTemplate.h"

#include <map>
#include <utility>

namespace {

std::map<int, TDialogTemplate>& Dialogs() {
    static std::map<int, TDialogTemplate> dialogs;
    return dialogs;
}

TControlTemplate Make(TControlClass cls, std::string text, int id, int x, int y, int w, int h,
                      std::uint32_t style) {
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

} // namespace

const TControlTemplate* TDialogTemplate::Find(int id) const {
    for (const TControlTemplate& control : Controls) {
        if (control.Id == id) return &control;
    }
    return nullptr;
}

TControlTemplate PushButton(std::string text, int id, int x, int y, int w, int h,
                            std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_PUSHBUTTON);
}

TControlTemplate DefPushButton(std::string text, int id, int x, int y, int w, int h,
                               std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_DEFPUSHBUTTON);
}

TControlTemplate CheckBox(std::string text, int id, int x, int y, int w, int h,
                          std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_CHECKBOX);
}

TControlTemplate AutoCheckBox(std::string text, int id, int x, int y, int w, int h,
                              std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_AUTOCHECKBOX);
}

TControlTemplate RadioButton(std::string text, int id, int x, int y, int w, int h,
                             std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_RADIOBUTTON);
}

TControlTemplate AutoRadioButton(std::string text, int id, int x, int y, int w, int h,
                                 std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_AUTORADIOBUTTON);
}

TControlTemplate GroupBox(std::string text, int id, int x, int y, int w, int h,
                          std::uint32_t style) {
    return Make(TControlClass::Button, std::move(text), id, x, y, w, h, style | BS_GROUPBOX);
}

TControlTemplate LText(std::string text, int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::Static, std::move(text), id, x, y, w, h, style | SS_LEFT);
}

TControlTemplate CText(std::string text, int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::Static, std::move(text), id, x, y, w, h, style | SS_CENTER);
}

TControlTemplate RText(std::string text, int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::Static, std::move(text), id, x, y, w, h, style | SS_RIGHT);
}

TControlTemplate BlackFrame(int id, int x, int y, int w, int h) {
    return Make(TControlClass::Static, {}, id, x, y, w, h, SS_BLACKFRAME);
}

TControlTemplate Icon(int iconResId, int id, int x, int y, int w, int h) {
    TControlTemplate control = Make(TControlClass::Static, {}, id, x, y, w, h, SS_ICON);
    control.IconResId = iconResId;
    return control;
}

TControlTemplate ListBox(int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::ListBox, {}, id, x, y, w, h, style);
}

TControlTemplate ComboBox(int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::ComboBox, {}, id, x, y, w, h, style);
}

TControlTemplate EditText(int id, int x, int y, int w, int h, std::uint32_t style) {
    return Make(TControlClass::Edit, {}, id, x, y, w, h, style);
}

void RegisterDialogTemplate(int resId, TDialogTemplate dialog) {
    Dialogs()[resId] = std::move(dialog);
}

const TDialogTemplate* FindDialogTemplate(int resId) {
    const auto it = Dialogs().find(resId);
    return it == Dialogs().end() ? nullptr : &it->second;
}
