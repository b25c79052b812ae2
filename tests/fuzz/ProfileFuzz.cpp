// The profile functions on any settings file: after a write the value reads
// back, every other key reads as before, and the same write again changes
// nothing on disk. A removal leaves the keys of other sections, or the other
// keys, as they were.
//
// Input: byte 0 the operation (set, remove a key, remove a section), then
// the file, the section, the key and the value, apart by NUL bytes.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/system/PrivateProfile.h"
#include "text/AsciiCase.h"
#include "text/Blank.h"
#include "text/Utf8.h"

namespace {

// A value as a read gives it back: blanks around it and one pair of outer
// quotes removed.
std::string AsRead(std::string_view v) {
    v = WithoutBlanks(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings file, in a directory of this process on a memory file system
// where there is one. libFuzzer ends a run without exit handlers, so each run
// first removes the directories of runs no longer alive.
const std::string& Path() {
    static const std::string path = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        const std::string prefix = "kvo-profile-fuzz-";
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with(prefix)) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(e.path(), ec);
        }
        const std::filesystem::path dir = base / (prefix + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "kvo.ini").string();
    }();
    return path;
}

// The section and key names the file's lines hold, as the reads see them:
// their bytes, whatever the file's encoding.
void Names(std::string_view text, std::vector<std::string>& sections,
           std::vector<std::string>& keys) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t begin = 0;
    while (begin < text.size() && sections.size() + keys.size() < 40) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line = WithoutBlanks(text.substr(begin, end - begin));
        if (line.starts_with('[')) {
            line.remove_prefix(1);
            sections.emplace_back(WithoutBlanks(line.substr(0, line.find(']'))));
        } else if (line.find('=') != std::string_view::npos) {
            keys.emplace_back(WithoutBlanks(line.substr(0, line.find('='))));
        }
        begin = end + 1;
    }
}

// Whether a write of these names can be read back (else it is refused): a
// key line holds its key before its first "=", a line starting with ";" or
// "[" is no key line, and a section's name ends at its first "]".
bool RoundTrips(std::string_view section, std::string_view key) {
    std::string_view k = WithoutBlanks(key);
    return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !k.starts_with(';') && !k.starts_with('[');
}

void Check(bool ok, const char* what) {
    if (ok) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int op = data[0] % 3;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view field[4];
    for (int i = 0; i < 4; ++i) {
        std::size_t nul = rest.find('\0');
        field[i] = rest.substr(0, nul);
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    const std::string file(field[0]), section(field[1]), key(field[2]), value(field[3]);
    const std::string& path = Path();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    std::vector<std::string> sections{section}, keys{key};
    Names(file, sections, keys);
    std::vector<std::string> before;
    for (const std::string& s : sections)
        for (const std::string& k : keys)
            before.push_back(GetPrivateProfileString(s.c_str(), k.c_str(), "\x01", path));

    const char* keyArg = op == 2 ? nullptr : key.c_str();
    const char* valueArg = op == 0 ? value.c_str() : nullptr;
    auto unstorable = [](const char* s) {
        return s && (std::string_view(s).find_first_of("\r\n") != std::string_view::npos ||
                     !IsValidUtf8(s));
    };
    const bool refused = unstorable(section.c_str()) || unstorable(keyArg) ||
                         unstorable(valueArg) || !RoundTrips(section, keyArg ? key : "");
    const bool wrote = WritePrivateProfileString(section.c_str(), keyArg, valueArg, path);
    if (refused) {
        Check(!wrote, "a write that could not be read back went through");
        Check(Bytes(path) == file, "a refused write changed the file");
        return 0;
    }
    Check(wrote, "a write failed");
    if (op != 0) {
        // A removal leaves every other section's keys as they were.
        std::size_t i = 0;
        for (const std::string& s : sections) {
            for (const std::string& k : keys) {
                if (!EqualsNoCase(WithoutBlanks(s), WithoutBlanks(section)))
                    Check(GetPrivateProfileString(s.c_str(), k.c_str(), "\x01", path) == before[i],
                          "a removal changed another section");
                ++i;
            }
        }
        return 0;
    }
    Check(GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", path) == AsRead(value),
          "the written value does not read back");
    std::size_t i = 0;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            const bool target = EqualsNoCase(WithoutBlanks(s), WithoutBlanks(section)) &&
                                EqualsNoCase(WithoutBlanks(k), WithoutBlanks(key));
            if (!target)
                Check(GetPrivateProfileString(s.c_str(), k.c_str(), "\x01", path) == before[i],
                      "another key reads differently after the write");
            ++i;
        }
    }
    const std::string once = Bytes(path);
    Check(WritePrivateProfileString(section.c_str(), keyArg, valueArg, path),
          "a repeated write failed");
    Check(Bytes(path) == once, "the same write again changed the file");
    return 0;
}
