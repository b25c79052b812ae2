#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

// A revision's files that the work tree holds unchanged may be read from
// disk; whatever the work tree holds otherwise, the figures are those of the
// revisions.

namespace {

// A repository with two commits, v1 and v2, of src/main.c (one line changed)
// and src/same.c; the work tree holds v2 as git wrote it.
class TTwoCommits {
public:
    TTwoCommits() {
        Git("init -q -b main .");
        std::filesystem::create_directories(dir_.Path() + "/src");
        Write("src/main.c", "int a;\nint b;\n");
        Write("src/same.c", "/* s */\nint s;\n");
        Commit("v1");
        Write("src/main.c", "int a;\nint c;\n");
        Commit("v2");
    }

    std::string Path() const { return dir_.Path(); }
    void Write(const std::string& path, const std::string& bytes) const { dir_.Write(path, bytes); }
    // Commits what the work tree holds as tag (again).
    void Commit(const std::string& tag) const {
        Git("add -A");
        Git("-c user.name=A -c user.email=a@example.com commit -q --allow-empty -m " + tag);
        Git("tag -f " + tag);
        Settle();
    }
    // Files written in the instant git wrote its index are not trusted to be
    // what the index says; dated back, and the index brought up to date, they
    // are.
    void Settle() const {
        Shell("find src -type f -exec touch -d 2020-01-01 {} + && git update-index -q --refresh");
    }
    void Git(const std::string& args) const { Shell("git " + args); }
    void Shell(const std::string& command) const {
        const std::string full = "cd '" + dir_.Path() +
                                 "' && GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 " +
                                 command + " > /dev/null";
        ASSERT_EQ(std::system(full.c_str()), 0) << command;
    }

private:
    TTempDir dir_;
};

using TChange = void (*)(const TTwoCommits&);

// v1 to v2 with line ends compared: one changed line in src/main.c.
void ExpectV1ToV2(const TTwoCommits& repo, const char* what) {
    const TRun run = RunKvocount(repo.Path(), {"--diff", "--exact", "--format=csv", "v1", "v2"});
    EXPECT_EQ(run.err, "") << what;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "src/main.c,src/main.c,changed,cpp,cpp,0,0,0,0,1,0,0,1,0,0,0,0,1,0,0,1\n"
              "src/same.c,src/same.c,unchanged,cpp,cpp,0,0,0,0,0,0,0,0,0,0,0,0,1,1,0,2\n")
        << what;
}

TEST(KvocountDiffWorkTree, WhatTheWorkTreeHoldsBesidesTheRevisions) {
    const std::pair<const char*, TChange> cases[] = {
        {"as git wrote it", [](const TTwoCommits&) {}},
        {"edited, the same size",
         [](const TTwoCommits& r) {
             r.Write("src/main.c", "int x;\nint y;\n");
             r.Write("src/same.c", "/* t */\nint t;\n");
         }},
        {"edited, another size",
         [](const TTwoCommits& r) {
             r.Write("src/main.c", "int x;\n");
             r.Write("src/same.c", "int t;\n");
         }},
        {"edited and staged",
         [](const TTwoCommits& r) {
             r.Write("src/main.c", "x;\ny;\nz;\n");
             r.Git("add src/main.c");
         }},
        {"removed", [](const TTwoCommits& r) { r.Git("rm -q src/main.c src/same.c"); }},
        {"a directory instead",
         [](const TTwoCommits& r) { r.Shell("rm src/main.c && mkdir src/main.c"); }},
    };
    for (const auto& [what, change] : cases) {
        const TTwoCommits repo;
        change(repo);
        ExpectV1ToV2(repo, what);
    }
}

// Where git converts files on their way to the work tree (here their line
// ends), the work tree does not hold a revision's bytes even where git sees
// it unchanged.
TEST(KvocountDiffWorkTree, FilesGitConvertsAreReadFromTheRepository) {
    const std::pair<const char*, TChange> cases[] = {
        {"attributes of the tree",
         [](const TTwoCommits& r) { r.Write(".gitattributes", "*.c text eol=crlf\n"); }},
        {"attributes of a directory",
         [](const TTwoCommits& r) { r.Write("src/.gitattributes", "*.c text eol=crlf\n"); }},
        {"attributes of the repository",
         [](const TTwoCommits& r) { r.Write(".git/info/attributes", "*.c text eol=crlf\n"); }},
        {"core.autocrlf", [](const TTwoCommits& r) { r.Git("config core.autocrlf true"); }},
    };
    for (const auto& [what, convert] : cases) {
        const TTwoCommits repo;
        convert(repo);
        repo.Commit("v2");
        repo.Shell("rm src/*.c && git checkout -- src");
        repo.Settle();
        ASSERT_NE(ReadAll(repo.Path() + "/src/main.c").find("\r\n"), std::string::npos) << what;
        ExpectV1ToV2(repo, what);
    }
}

} // namespace
