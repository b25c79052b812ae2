#pragma once

#include "platform/WindowStyles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Dialog templates as data, registered by resource id. Positions and sizes
// are dialog units: a horizontal unit is a quarter of the dialog font's
// average character width, a vertical unit an eighth of its height.
//
//   RegisterDialogTemplate(205, {"言語選択", 0, 0, 300, 97,
//       WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {}, 0, {
//       PushButton("了解", 105, 194, 78, 46, 14, WS_TABSTOP),
//       GroupBox("言語選択", 104, 7, 9, 88, 63),
//       AutoRadioButton("アセンブリ言語", 101, 18, 18, 68, 12),
//   }});

// Styles of the dialog itself.
inline constexpr std::uint32_t DS_MODALFRAME = 0x0080u;
inline constexpr std::uint32_t DS_SETFONT = 0x0040u;

// Button styles (the low four bits choose the kind).
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0000u;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001u;
inline constexpr std::uint32_t BS_CHECKBOX = 0x0002u;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x0003u;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x0004u;
inline constexpr std::uint32_t BS_GROUPBOX = 0x0007u;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x0009u;
inline constexpr std::uint32_t BS_TYPEMASK = 0x000Fu;

// Static styles (the low five bits choose the kind).
inline constexpr std::uint32_t SS_LEFT = 0x0000u;
inline constexpr std::uint32_t SS_CENTER = 0x0001u;
inline constexpr std::uint32_t SS_RIGHT = 0x0002u;
inline constexpr std::uint32_t SS_ICON = 0x0003u;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x0007u;
inline constexpr std::uint32_t SS_TYPEMASK = 0x001Fu;
// "&" is shown as itself instead of marking a mnemonic.
inline constexpr std::uint32_t SS_NOPREFIX = 0x0080u;

// List box styles.
inline constexpr std::uint32_t LBS_NOTIFY = 0x0001u;
inline constexpr std::uint32_t LBS_SORT = 0x0002u;
inline constexpr std::uint32_t LBS_NOREDRAW = 0x0004u;
// Each click toggles one item.
inline constexpr std::uint32_t LBS_MULTIPLESEL = 0x0008u;
inline constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010u;
inline constexpr std::uint32_t LBS_OWNERDRAWVARIABLE = 0x0020u;
// An owner-drawn list that keeps the strings it is given.
inline constexpr std::uint32_t LBS_HASSTRINGS = 0x0040u;
inline constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x0100u;
inline constexpr std::uint32_t LBS_STANDARD = LBS_NOTIFY | LBS_SORT;

// Combo box styles.
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003u;
inline constexpr std::uint32_t CBS_SORT = 0x0100u;

// Edit styles.
inline constexpr std::uint32_t ES_LEFT = 0x0000u;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080u;

enum class TControlClass { Button, Static, Edit, ListBox, ComboBox };

struct TControlTemplate {
    TControlClass Class = TControlClass::Static;
    // -1 for controls that the program never addresses.
    int Id = -1;
    std::string Text;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    // WS_* bits and the class's own bits. WS_CHILD and WS_VISIBLE are
    // implied.
    std::uint32_t Style = 0;
    // SS_ICON: the icon's resource id.
    int IconResId = 0;
};

struct TDialogTemplate {
    std::string Caption;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    std::uint32_t Style = 0;
    // Empty face and height 0: the dialog font (IPAGothic, 16 pixels).
    std::string FontFace;
    int FontHeight = 0;
    std::vector<TControlTemplate> Controls;

    // Null when no control has the id.
    const TControlTemplate* Find(int id) const;
};

// A control of the class with the given style, text and place.
TControlTemplate MakeControl(TControlClass cls, std::string text, int id, int x, int y, int w,
                             int h, std::uint32_t style);

// The statement of a control with a text: the class and the kind's style
// bits are the statement's, the caller adds its own bits.
template <TControlClass Class, std::uint32_t Kind, std::uint32_t DefaultStyle = 0>
struct TTextControlStatement {
    TControlTemplate operator()(std::string text, int id, int x, int y, int w, int h,
                                std::uint32_t style = DefaultStyle) const {
        return MakeControl(Class, std::move(text), id, x, y, w, h, style | Kind);
    }
};

// Statements of a template, one per kind of control.
inline constexpr TTextControlStatement<TControlClass::Button, BS_PUSHBUTTON, WS_TABSTOP> PushButton;
inline constexpr TTextControlStatement<TControlClass::Button, BS_DEFPUSHBUTTON, WS_TABSTOP>
    DefPushButton;
inline constexpr TTextControlStatement<TControlClass::Button, BS_CHECKBOX> CheckBox;
inline constexpr TTextControlStatement<TControlClass::Button, BS_AUTOCHECKBOX> AutoCheckBox;
inline constexpr TTextControlStatement<TControlClass::Button, BS_RADIOBUTTON> RadioButton;
inline constexpr TTextControlStatement<TControlClass::Button, BS_AUTORADIOBUTTON> AutoRadioButton;
inline constexpr TTextControlStatement<TControlClass::Button, BS_GROUPBOX> GroupBox;
inline constexpr TTextControlStatement<TControlClass::Static, SS_LEFT> LText;
inline constexpr TTextControlStatement<TControlClass::Static, SS_CENTER> CText;
inline constexpr TTextControlStatement<TControlClass::Static, SS_RIGHT> RText;
TControlTemplate BlackFrame(int id, int x, int y, int w, int h);
TControlTemplate Icon(int iconResId, int id, int x, int y, int w, int h);
TControlTemplate ListBox(int id, int x, int y, int w, int h, std::uint32_t style);
TControlTemplate ComboBox(int id, int x, int y, int w, int h, std::uint32_t style);
TControlTemplate EditText(int id, int x, int y, int w, int h,
                          std::uint32_t style = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);

void RegisterDialogTemplate(int resId, TDialogTemplate dialog);
// Null when no dialog has the id.
const TDialogTemplate* FindDialogTemplate(int resId);
