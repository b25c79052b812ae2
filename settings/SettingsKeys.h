#pragma once

#include <array>
#include <string_view>

// Every section and key of the settings file with its default. Names are
// written exactly as here; the file compares them without regard to case.
namespace Settings {

struct TTextKey {
    const char* Key;
    const char* Default;
};

struct TIntKey {
    const char* Key;
    int Default;
};

inline constexpr char SectionFilter[] = "FILTER";
inline constexpr char SectionTab[] = "TAB";
inline constexpr char SectionOption[] = "OPTION";
inline constexpr char SectionAsm[] = "ASM";
inline constexpr char SectionAppFont[] = "APPFONT";
inline constexpr char SectionFont[] = "FONT";
inline constexpr char SectionColor[] = "COLOR";
inline constexpr char SectionPos[] = "POS";

// FILTER: "filter" + category digit + slot digit (0 the name, 1-5 the
// extension slots); see FilterKey() and the defaults in DefaultCategories().

// TAB: tab widths as text.
inline constexpr TTextKey TabAsm{"TabAsm", "8"};
inline constexpr TTextKey TabBas{"TabBas", "8"};
inline constexpr TTextKey TabCpp{"TabCpp", "4"};
inline constexpr TTextKey TabPas{"TabPas", "4"};
inline constexpr TTextKey TabOth{"TabOth", "8"};
inline constexpr std::array<TTextKey, 5> TabKeys{TabAsm, TabBas, TabCpp, TabPas, TabOth};

// The TAB key of that name (a language's), or TabOth.
constexpr const TTextKey& TabKeyNamed(std::string_view name) {
    for (const TTextKey& key : TabKeys) {
        if (name == key.Key) return key;
    }
    return TabOth;
}

// OPTION: counting options, 0 or 1.
inline constexpr TIntKey Struct{"Struct", 0};
inline constexpr TIntKey Cpp{"Cpp", 0};
inline constexpr TIntKey Label{"Label", 0};
inline constexpr TIntKey Define{"Define", 0};

// ASM: the dialect names (never written) and the chosen dialect's index.
inline constexpr TTextKey AsmLang1{"AsmLang1", "68x00"};
inline constexpr TTextKey AsmLang2{"AsmLang2", "80x86"};
inline constexpr TTextKey AsmLang3{"AsmLang3", "H8"};
inline constexpr TIntKey AsmLang{"AsmLang", 0};

// APPFONT (the selection lists) and FONT (the viewer) share their keys.
inline constexpr TTextKey FaceName{"FaceName", "Terminal"};
inline constexpr TIntKey Height{"Height", 12};
// The lists' own default height: at 12 pixels the period of a file name
// falls below the line and reads as a comma.
inline constexpr TIntKey AppFontHeight{"Height", 14};
inline constexpr TIntKey Weight{"Weight", 400};
inline constexpr TIntKey Italic{"Italic", 0};

// COLOR: 0x00BBGGRR values as decimal text.
inline constexpr TTextKey LineColor{"LineColor", "652280"};
inline constexpr TTextKey LineBack{"LineBack", "0"};
inline constexpr TTextKey TextColor{"TextColor", "16777215"};
inline constexpr TTextKey TextBack{"TextBack", "0"};
inline constexpr TTextKey SelectBack{"SelectBack", "8421504"};
inline constexpr TTextKey ComColor{"ComColor", "16776960"};
inline constexpr TTextKey CtrlColor{"CtrlColor", "65535"};
inline constexpr TTextKey Function{"Function", "65535"};

// POS: the viewer frame's place and size; the defaults are computed from the
// screen by the viewer frame.
inline constexpr char AttrX[] = "Attr.X";
inline constexpr char AttrY[] = "Attr.Y";
inline constexpr char AttrW[] = "Attr.W";
inline constexpr char AttrH[] = "Attr.H";

} // namespace Settings
