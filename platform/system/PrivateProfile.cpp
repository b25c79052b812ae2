#include "platform/system/PrivateProfile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>

#include "platform/system/Cp932.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileReplace.h"
#include "platform/system/FileText.h"
#include "platform/system/ProfileText.h"
#include "text/Blank.h"
#include "text/Utf8.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// A settings file parsed, its bytes as they are, with a leading byte-order
// mark set aside.
struct TSettings {
    TFileText::Status State = TFileText::Failed;
    std::string Bom;
    std::shared_ptr<const TProfileText> Doc;
};

// What tells one version of a file from another without reading it.
struct TFileStamp {
    dev_t Device;
    ino_t Inode;
    off_t Size;
    timespec Modified;

    bool operator==(const TFileStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec;
    }
};

// A file changed within this time of its reading may change again without a
// new modification time (file systems stamp with a coarse clock, some with
// two-second steps): its stamp alone is not trusted, its bytes are compared.
constexpr time_t SettledSeconds = 2;

// The last settings file parsed, kept until the file on disk changes.
struct TSettingsCache {
    std::mutex Lock;
    std::string Path;
    TFileStamp Stamp{};
    bool Trusted = false; // the stamp alone tells a change
    TSettings Settings;
};

TSettingsCache& Cache() {
    static TSettingsCache cache;
    return cache;
}

std::optional<TFileStamp> StampOf(const std::string& path, TFileText::Status& state) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        state = errno == ENOENT ? TFileText::Missing : TFileText::Failed;
        return std::nullopt;
    }
    return TFileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

void Remember(const std::string& path, const TFileStamp& stamp, bool trusted,
              const TSettings& settings) {
    TSettingsCache& cache = Cache();
    std::lock_guard lock(cache.Lock);
    cache.Path = path;
    cache.Stamp = stamp;
    cache.Trusted = trusted;
    cache.Settings = settings;
}

// Whether bytes are what the parsed settings were read from.
bool SameText(std::string_view bytes, const TSettings& s) {
    return bytes.starts_with(s.Bom) && bytes.substr(s.Bom.size()) == s.Doc->Text();
}

TSettings ReadSettings(const std::string& path) {
    TSettings s;
    auto stamp = StampOf(path, s.State);
    if (!stamp) return s;
    TSettings known;
    TSettingsCache& cache = Cache();
    {
        std::lock_guard lock(cache.Lock);
        if (cache.Path == path && cache.Stamp == *stamp) {
            if (cache.Trusted) return cache.Settings;
            known = cache.Settings;
        }
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const bool trusted = now.tv_sec - stamp->Modified.tv_sec > SettledSeconds;
    // Read after the stat: a change in between makes the next stat differ.
    TFileText file = ReadFileText(path);
    s.State = file.State;
    if (file.State != TFileText::Read) return s;
    if (known.Doc && SameText(file.Bytes, known)) {
        s = known;
    } else {
        std::string_view body = file.Bytes;
        if (body.starts_with(Utf8Bom)) {
            s.Bom = Utf8Bom;
            body.remove_prefix(Utf8Bom.size());
        }
        std::string text(body);
        file.Bytes = std::string();
        s.Doc = std::make_shared<const TProfileText>(std::move(text));
    }
    Remember(path, *stamp, trusted, s);
    return s;
}

std::optional<std::string> ReadValue(const char* section, const char* key,
                                     const std::string& path) {
    if (!section || !key) return std::nullopt;
    TSettings s = ReadSettings(path);
    if (s.State != TFileText::Read) return std::nullopt;
    auto raw = s.Doc->Value(section, key);
    if (!raw) return std::nullopt;
    std::string_view v = WithoutBlanks(*raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    // Each value is UTF-8 or, from a file brought from the original platform,
    // CP932: decided here, value by value, so that one stray byte elsewhere
    // changes nothing.
    return IsValidUtf8(v) ? std::string(v) : Cp932ToUtf8(v);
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

// A name or value that cannot be stored as it is: a line end would make lines
// of its own, and bytes that are not UTF-8 would be read back as CP932.
bool Unstorable(const char* s) {
    return s &&
           (std::string_view(s).find_first_of("\r\n") != std::string_view::npos || !IsValidUtf8(s));
}

// A key that would not be read back as itself: its line splits at the first
// "=", and one beginning with ";" or "[" is a comment or a header.
bool UnreadableKey(const char* key) {
    if (!key) return false;
    const std::string_view k = WithoutBlanks(key);
    return k.find('=') != std::string_view::npos || k.starts_with(';') || k.starts_with('[');
}

// A section whose name ends at its first "]" when read.
bool UnreadableSection(const char* section) {
    return std::string_view(section).find(']') != std::string_view::npos;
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
    if (!section || Unstorable(section) || Unstorable(key) || Unstorable(value) ||
        UnreadableSection(section) || UnreadableKey(key))
        return false;
    // One writer at a time, each changing the file as it is now: read under
    // the lock, no other program's keys are lost.
    const TFileLock lock(path);
    if (!lock.Held()) return false;
    TSettings s = ReadSettings(path);
    if (s.State == TFileText::Failed) return false;
    TProfileText doc = s.Doc ? *s.Doc : TProfileText("");
    if (!key)
        doc.RemoveSection(section);
    else if (!value)
        doc.RemoveKey(section, key);
    else
        doc.SetValue(section, key, value);
    // Nothing to do: no file is created for a removal, none rewritten unchanged.
    if (s.State == TFileText::Read ? doc.Text() == s.Doc->Text() : doc.Text().empty()) return true;
    if (!ReplaceFile(path, s.Bom + doc.Text())) return false;
    // The next reads compare the file with what was written instead of
    // parsing it again.
    TSettings written{TFileText::Read, s.Bom, std::make_shared<const TProfileText>(std::move(doc))};
    if (auto stamp = StampOf(path, written.State)) Remember(path, *stamp, false, written);
    return true;
}
