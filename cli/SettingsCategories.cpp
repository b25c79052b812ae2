/*
 * Chooses a settings file and reads the file-type categories from it, or takes the defaults. A
 * file the user names comes first and rules out the others; without one, the kvo.ini beside the
 * program is tried. Either is opened as a check before the profile reads it, so that a failure
 * comes back with its reason.
 */
#include "cli/SettingsCategories.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/system/ModuleFileName.h"
#include "select/CategorySettings.h"
#include "settings/Profile.h"

namespace {

// The reason path cannot be read as a settings file, or nothing.
std::optional<std::string> UnreadableReason(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait. The type check below then
    // turns it down, along with directories, which also open for reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::generic_category().message(errno);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return "not a regular file";
    return std::nullopt;
}

TFileCategoryTable CategoriesOf(const std::string& path) {
    TProfile& profile = Profile();
    // The name must be set first, since ReadCategories gets its values through this profile.
    profile.SetFileName(path.c_str());
    return ReadCategories(profile);
}

} // namespace

std::string DesktopSettingsPathFor(const std::string& programPath) {
    // "/opt/kvo/kvocount" gives "/opt/kvo/kvo.ini"; a path with no slash gives a name relative to
    // the current directory.
    const std::size_t slash = programPath.rfind('/');
    if (slash == std::string::npos) return "kvo.ini";
    return programPath.substr(0, slash + 1) + "kvo.ini";
}

TCategoriesRead ReadSettingsCategories(const std::optional<std::string>& settingsPath) {
    if (settingsPath) {
        if (auto reason = UnreadableReason(*settingsPath))
            return {std::nullopt, *settingsPath + ": " + *reason};
        return {CategoriesOf(*settingsPath), {}};
    }
    const std::string program = GetModuleFileName();
    if (program.empty()) return {DefaultCategories(), {}};
    const std::string beside = DesktopSettingsPathFor(program);
    struct stat st {};
    // Only a missing file leads to the defaults. Another failure, such as a directory that may not
    // be searched, goes on to the check below, which reports it.
    if (::stat(beside.c_str(), &st) != 0 && errno == ENOENT) return {DefaultCategories(), {}};
    if (auto reason = UnreadableReason(beside)) return {std::nullopt, beside + ": " + *reason};
    return {CategoriesOf(beside), {}};
}
