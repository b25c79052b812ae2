#include "platform/system/PrivateProfile.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/system/Cp932.h"
#include "platform/system/FileReplace.h"
#include "platform/system/FileText.h"
#include "platform/system/ProfileText.h"
#include "text/Blank.h"
#include "text/Utf8.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// A settings file's text as UTF-8, with a leading byte-order mark set aside.
struct TSettingsText {
    TFileText::Status State;
    std::string OnDisk;
    std::string Bom;
    std::string Text;
};

TSettingsText ReadSettings(const std::string& path) {
    TFileText file = ReadFileText(path);
    TSettingsText s{file.State, std::move(file.Bytes), "", ""};
    std::string_view body = s.OnDisk;
    if (body.starts_with(Utf8Bom)) {
        s.Bom = Utf8Bom;
        body.remove_prefix(Utf8Bom.size());
    }
    s.Text = IsValidUtf8(body) ? std::string(body) : Cp932ToUtf8(body);
    return s;
}

std::optional<std::string> ReadValue(const char* section, const char* key,
                                     const std::string& path) {
    if (!section || !key) return std::nullopt;
    TSettingsText s = ReadSettings(path);
    if (s.State != TFileText::Read) return std::nullopt;
    TProfileText doc(std::move(s.Text));
    auto raw = doc.Value(section, key);
    if (!raw) return std::nullopt;
    std::string_view v = *raw;
    while (!v.empty() && IsBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back()))
        v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    return std::string(v);
}

int ParseInt(std::string_view v) {
    std::size_t i = 0;
    while (i < v.size() && IsBlank(v[i]))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    int64_t n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > int64_t(INT_MAX) + 1) n = int64_t(INT_MAX) + 1; // saturated already
    }
    if (negative) return static_cast<int>(-n < INT_MIN ? INT_MIN : -n);
    return static_cast<int>(n > INT_MAX ? INT_MAX : n);
}

bool HasLineEnd(const char* s) {
    return s && std::string_view(s).find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const std::string& path) {
    if (auto v = ReadValue(section, key, path)) return *v;
    return defaultValue ? defaultValue : "";
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path) {
    if (auto v = ReadValue(section, key, path)) return ParseInt(*v);
    return defaultValue;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& path) {
    if (!section || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
    TSettingsText s = ReadSettings(path);
    if (s.State == TFileText::Failed) return false;
    TProfileText doc(std::move(s.Text));
    if (!key)
        doc.RemoveSection(section);
    else if (!value)
        doc.RemoveKey(section, key);
    else
        doc.SetValue(section, key, value);
    std::string contents = s.Bom + doc.Text();
    // Nothing to do: no file is created for a removal, none rewritten unchanged.
    if (contents == s.OnDisk && (s.State == TFileText::Read || contents.empty())) return true;
    return ReplaceFile(path, contents);
}
