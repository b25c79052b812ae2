#pragma once

#include <array>
#include <string_view>

// The program's version information: one string table for language 0x0409
// and code page 1252. The about box shows its own template texts, not these.
inline constexpr char VersionTableKey[] = "040904E4";
inline constexpr unsigned VersionLanguage = 0x0409;
inline constexpr unsigned VersionCodePage = 0x04E4;

struct TVersionString {
    std::string_view Key;
    std::string_view Value;
};

inline constexpr std::array<TVersionString, 9> VersionStrings = {{
    {"CompanyName", ""},
    {"FileDescription", "Kelvano for Windows"},
    {"FileVersion", "1.06"},
    {"InternalName", "KVO"},
    {"LegalCopyright", "Copyright (C) Kelvano authors"},
    {"LegalTrademarks", "Linux is a registered trademark of Linus Torvalds"},
    {"OriginalFilename", "KVO.EXE"},
    {"ProductName", "KVO"},
    {"ProductVersion", "1.06"},
}};

// The value of key, empty when there is none.
constexpr std::string_view VersionString(std::string_view key) {
    for (const TVersionString& s : VersionStrings) {
        if (s.Key == key) return s.Value;
    }
    return {};
}
