// Without XDG_RUNTIME_DIR the program names a private runtime directory of
// its own, and never one that someone else could have prepared.

#include "platform/system/RuntimeDirectory.h"

#include "tests/common/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

// Puts an environment variable back as it was.
class TSavedVariable {
public:
    explicit TSavedVariable(const char* name) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~TSavedVariable() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    TSavedVariable(const TSavedVariable&) = delete;
    TSavedVariable& operator=(const TSavedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the uses here pass string
    // literals.
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string; the
    // destructor then unsets it.
    std::optional<std::string> value_;
};

struct TRuntimeCase {
    const char* What;
    // Puts what the case needs at the directory's name.
    std::function<void(const std::string& name, const TTempDir& tmp)> Prepare;
    // True when the directory is expected at exactly the prepared name, false when it has to be
    // another one beside it.
    bool TakesTheName;
};

std::ostream& operator<<(std::ostream& out, const TRuntimeCase& c) {
    return out << c.What;
}

const TRuntimeCase RuntimeCases[] = {
    {"nothing there", [](const std::string&, const TTempDir&) {}, true},
    {"our own private directory",
     [](const std::string& name, const TTempDir&) { ASSERT_EQ(mkdir(name.c_str(), 0700), 0); },
     true},
    {"a directory others may enter",
     [](const std::string& name, const TTempDir&) {
         ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
         // The umask can take bits away from mkdir's mode, so chmod sets 0755 exactly.
         ASSERT_EQ(chmod(name.c_str(), 0755), 0);
     },
     false},
    {"a link to a private directory",
     [](const std::string& name, const TTempDir& tmp) {
         const std::string target = tmp / "elsewhere";
         // The target is private itself, so the link is the one thing that rules this name out.
         ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
         ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
     },
     false},
    {"a file",
     [](const std::string& name, const TTempDir& tmp) {
         tmp.Write(std::filesystem::path(name).filename().string(), "x");
     },
     false},
};

class RuntimeDirectoryTest : public ::testing::TestWithParam<TRuntimeCase> {
protected:
    // Members are built before the test body changes the environment and are destroyed in reverse
    // order: the temporary directory goes first, then both variables are put back.
    TSavedVariable runtime{"XDG_RUNTIME_DIR"};
    TSavedVariable tmpdir{"TMPDIR"};
    TTempDir tmp;
};

TEST_P(RuntimeDirectoryTest, APrivateDirectoryIsNamedWhenTheSessionGivesNone) {
    const TRuntimeCase& c = GetParam();
    // Both variables must be in place before EnsureRuntimeDirectory runs: the first is absent so
    // that it has to choose, the second steers its choice into the test's own directory.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    // Has to equal the name the program builds; for user id 1000 it ends in kvo-runtime-1000.
    const std::string name = tmp / ("kvo-runtime-" + std::to_string(getuid()));
    c.Prepare(name, tmp);

    const std::string dir = EnsureRuntimeDirectory();
    ASSERT_FALSE(dir.empty());
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(named, nullptr);
    // The function hands its choice over twice, as its result and in the environment, and both
    // must agree.
    EXPECT_EQ(dir, named);
    EXPECT_EQ(dir == name, c.TakesTheName);
    EXPECT_EQ(dir.rfind(name, 0), 0u); // beside the name when not at it
    struct stat info {};
    // lstat does not follow links, so a link to a directory would fail the check below.
    ASSERT_EQ(lstat(dir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, getuid());
    // The mask takes in the setuid, setgid and sticky bits too, so none of them may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(AtTheName, RuntimeDirectoryTest, ::testing::ValuesIn(RuntimeCases));

TEST(RuntimeDirectory, ASessionsOwnDirectoryIsKept) {
    TSavedVariable runtime("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(EnsureRuntimeDirectory(), "/run/user/1234");
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/1234");
}

} // namespace
