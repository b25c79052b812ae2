#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/KvocountRun.h"

// kvocount links neither libgit2 nor libxlsxwriter: what calls them is its
// module, opened from beside the program only when a run needs it.

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// kvocount copied into a directory of its own, bin/kvocount, where the module
// is not; Module() is where it looks for it.
class TCopiedProgram {
public:
    TCopiedProgram() {
        fs::create_directory(dir_ / "bin");
        fs::copy_file(KVOCOUNT_PATH, Program());
    }
    std::string Program() const { return dir_ / "bin/kvocount"; }
    std::string Module() const {
        const fs::path built = fs::canonical(KVOCOUNT_EXT_PATH);
        const fs::path relative =
            built.lexically_relative(fs::canonical(KVOCOUNT_PATH).parent_path());
        return (fs::path(dir_ / "bin") / relative).lexically_normal().string();
    }
    void AddModule() const {
        fs::create_directories(fs::path(Module()).parent_path());
        fs::copy_file(KVOCOUNT_EXT_PATH, Module());
    }

private:
    TTempDir dir_;
};

// The sources the runs count and compare.
class TSources {
public:
    TSources() {
        dir_.Write("a.c", "int a;\n// one\n");
        dir_.Write("b.c", "int a;\n// one\nint b;\n");
        fs::create_directories(dir_ / "t/sub");
        dir_.Write("t/sub/c.c", "int c;\n\n");
        fs::create_directories(dir_ / "g/.git");
        dir_.Write("g/d.c", "/* d */\n");
    }
    std::string Path() const { return dir_.Path(); }
    std::string operator/(std::string_view name) const { return dir_ / name; }

private:
    TTempDir dir_;
};

} // namespace

TEST(KvocountModule, TheProgramLoadsNeitherLibrary) {
    for (const char* library : {"libgit2", "libxlsxwriter"}) {
        EXPECT_EQ(CommandOutput("ldd '" KVOCOUNT_PATH "'").find(library), std::string::npos)
            << library;
        EXPECT_NE(CommandOutput("ldd '" KVOCOUNT_EXT_PATH "'").find(library), std::string::npos)
            << library;
    }
}

TEST(KvocountModule, WithoutItARunThatNeedsItFailsInOneLineAndOthersDoNot) {
    const TCopiedProgram copy;
    const TSources sources;
    const std::string missing =
        copy.Module() + ": cannot open shared object file: No such file or directory";
    struct TCase {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string err;
        std::vector<std::string> sameOutputAs; // the run with the module; none: no output
    };
    const std::vector<TCase> cases = {
        {"a file", {"a.c"}, 0, "", {"a.c"}},
        {"a directory outside any work tree", {"t", "--format=csv"}, 0, "", {"t", "--format=csv"}},
        {"the version", {"--version"}, 0, "", {"--version"}},
        {"a comparison", {"--diff", "a.c", "b.c"}, 1, "kvocount: " + missing + "\n", {}},
        {"a workbook",
         {"--format=xlsx", "--output=w.xlsx", "a.c"},
         1,
         "kvocount: w.xlsx: " + missing + "\n",
         {}},
        // The rules are not applied, which the run says, and it fails.
        {"a directory in a work tree",
         {"g"},
         1,
         "kvocount: g: git ignores not applied: " + missing + "\n",
         {"--no-ignore", "g"}},
    };
    for (const TCase& c : cases) {
        const TRun run = RunKvocount(sources.Path(), c.args, {}, copy.Program());
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        const std::string expected =
            c.sameOutputAs.empty() ? "" : RunKvocount(sources.Path(), c.sameOutputAs).out;
        EXPECT_EQ(run.out, expected) << c.what;
    }
    EXPECT_FALSE(fs::exists(sources / "w.xlsx"));
}

// The module is taken from its one place beside the program, never from the
// current directory or the library search path.
TEST(KvocountModule, ItIsFoundBesideTheProgramOnly) {
    const TCopiedProgram copy;
    const TSources sources;
    TTempDir elsewhere;
    const std::string name = fs::path(KVOCOUNT_EXT_PATH).filename().string();
    for (const std::string& dir :
         {sources.Path(), elsewhere.Path(), fs::path(copy.Program()).parent_path().string()})
        fs::copy_file(KVOCOUNT_EXT_PATH, fs::path(dir) / name);
    ::setenv("LD_LIBRARY_PATH", elsewhere.Path().c_str(), 1);
    const TRun without = RunKvocount(sources.Path(), {"--diff", "a.c", "b.c"}, {}, copy.Program());
    ::unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.err, "kvocount: " + copy.Module() +
                               ": cannot open shared object file: No such file or directory\n");

    copy.AddModule();
    const TRun with = RunKvocount(sources.Path(), {"--diff", "a.c", "b.c"}, {}, copy.Program());
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(with.err, "");
    EXPECT_EQ(with.out, RunKvocount(sources.Path(), {"--diff", "a.c", "b.c"}).out);
}
