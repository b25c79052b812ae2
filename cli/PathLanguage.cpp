/*
 * Finds a file's language from its name or, through a separate call, from its first line, and maps
 * between language codes and names. A path is cut to its last component, whose extension goes
 * through the file-type categories; the language table is asked when these give no language or a
 * program file. The categories are passed in by the caller, and nothing is kept between calls.
 */
#include "cli/PathLanguage.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "base/LanguageCode.h"
#include "lang/LanguageDetect.h"
#include "lang/Languages.h"

namespace {

// The most of a first line read to find its program.
constexpr std::size_t FirstLineBytes = 512;

std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

LanguageCode CategoryCodeOf(const TFileCategoryTable& categories, std::string_view name) {
    // The extension keeps its dot: "a.tar.gz" gives ".gz", and ".profile" is all extension. A name
    // without a dot is looked up with an empty one.
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
    return LanguageCodeOf(categories, AllFilesCategory, ext).value_or(lcOther);
}

LanguageCode CodeOfName(const TFileCategoryTable& categories, std::string_view name) {
    const LanguageCode code = CategoryCodeOf(categories, name);
    if (!IsNoLanguage(code) && !IsProgramFile(code)) return code;
    const TLanguage* language = LanguageOfFileName(name);
    // Of program files, a batch file is a source that the table knows.
    if (language != nullptr && (IsNoLanguage(code) || language->Name == "batch"))
        return language->Code;
    // One ".in" is taken off per call, so "config.h.in" is looked up as "config.h". The size check
    // keeps a bare ".in" from becoming an empty name.
    if (IsNoLanguage(code) && name.size() > 3 && name.ends_with(".in"))
        return CodeOfName(categories, name.substr(0, name.size() - 3));
    return code;
}

} // namespace

LanguageCode LanguageOfPath(const TFileCategoryTable& categories, std::string_view path) {
    return CodeOfName(categories, NameOf(path));
}

// Goes by the category alone, so a batch file is a program file here even where LanguageOfPath
// gives its language.
bool IsProgramFile(const TFileCategoryTable& categories, std::string_view path) {
    return IsProgramFile(CategoryCodeOf(categories, NameOf(path)));
}

LanguageCode LanguageOfFirstLineOf(int at, const char* name, bool follow) {
    // Not blocking: the path may yet turn out to be a pipe.
    const int fd = ::openat(
        at, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return lcOther;
    char bytes[FirstLineBytes];
    ssize_t n;
    do {
        n = ::read(fd, bytes, sizeof bytes);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    // An empty file ends here, and so does a directory, which opens for reading but fails to read.
    if (n <= 0) return lcOther;
    std::string_view line(bytes, static_cast<std::size_t>(n));
    // With no line feed among the bytes read, find gives npos and substr keeps them all, so a
    // longer line is judged by its first 512 bytes.
    line = line.substr(0, line.find('\n'));
    const TLanguage* language = LanguageOfFirstLine(line);
    return language ? language->Code : lcOther;
}

// The table's names are literals, so each ends in a NUL.
const char* LanguageName(LanguageCode code) {
    const TLanguage* language = LanguageOf(static_cast<LanguageCode>(code));
    return language ? language->Name.data() : nullptr;
}

std::optional<LanguageCode> LanguageOfName(std::string_view name) {
    const TLanguage* language = LanguageNamed(name);
    if (!language) return std::nullopt;
    return language->Code;
}
