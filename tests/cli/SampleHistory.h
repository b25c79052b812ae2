#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "tests/common/TempDir.h"

// A git history made from the Shift_JIS samples, by two authors (one of them
// under two addresses, joined by .mailmap):
//   v0  Alice   samples.dat and .mailmap (no language)
//   v1  Alice   src/main.c, src/calc.pas, src/defs.h, asm/start.asm,
//               asm/bios.inc, menu.bas added
//   v2  Bob     src/main.c and menu.bas converted to UTF-8 (iconv), menu.bas
//               without its line "30 REM ..."; one line of src/calc.pas
//               changed and a comment added; asm/bios.inc renamed to
//               asm/video.inc with one line changed; src/defs.h removed
//   feature     Robert <bob@old.example.com> (Bob by .mailmap) adds lib/util.c
//   main        Alice removes ".even" from asm/start.asm, adds a comment
//   v3  Alice   merges feature
class TSampleHistory {
public:
    TSampleHistory() {
        Git("init -q -b main .");
        Write(".mailmap", "Bob <bob@example.com> Robert <bob@old.example.com>\n");
        Write("samples.dat", "samples\n");
        Commit("Alice", "alice@example.com", 1, "start", "v0");
        for (const auto& [from, to] : {std::pair{"MAIN.C", "src/main.c"},
                                       {"CALC.PAS", "src/calc.pas"},
                                       {"DEFS.H", "src/defs.h"},
                                       {"START.ASM", "asm/start.asm"},
                                       {"BIOS.INC", "asm/bios.inc"},
                                       {"MENU.BAS", "menu.bas"}})
            Write(to, Sample(from));
        Commit("Alice", "alice@example.com", 2, "sources", "v1");
        Shell("iconv -f CP932 -t UTF-8 " + Quoted(SamplesDir() + "/MAIN.C") + " > src/main.c");
        Shell("iconv -f CP932 -t UTF-8 " + Quoted(SamplesDir() + "/MENU.BAS") + " > menu.bas");
        Replace("menu.bas", "30 REM 入力待ち\n", "");
        Replace("src/calc.pas", "', 0);", "', 1);");
        Replace("src/calc.pas", "program Calc;\n", "program Calc;\n{ version 2 }\n");
        Git("mv asm/bios.inc asm/video.inc");
        Replace("asm/video.inc", "int     21h", "int     10h");
        Git("rm -q src/defs.h");
        Commit("Bob", "bob@example.com", 3, "second", "v2");
        Git("checkout -q -b feature");
        Write("lib/util.c", "/* helpers */\nint twice(int x) { return 2 * x; }\n"
                            "int zero(void) { return 0; }\n");
        Commit("Robert", "bob@old.example.com", 4, "util", "");
        Git("checkout -q main");
        Replace("asm/start.asm", "        .even\n", "");
        Write("asm/start.asm", Read("asm/start.asm") + "* end\n");
        Commit("Alice", "alice@example.com", 5, "start", "");
        Shell(Env("Alice", "alice@example.com", 6) + " git merge -q --no-ff -m merge feature");
        Git("tag v3");
    }

    std::string Path() const { return dir_.Path(); }

    // The tree of a revision as a directory of its own, outside the work tree.
    std::string Exported(const std::string& revision) const {
        const std::string out = exports_.Path() + "/" + revision;
        Shell("mkdir " + Quoted(out) + " && git archive " + revision + " | tar -x -C " +
              Quoted(out));
        return out;
    }

    void Write(const std::string& path, const std::string& bytes) const {
        const std::string full = dir_.Path() + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& path) const {
        std::ifstream in(dir_.Path() + "/" + path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void Git(const std::string& args) const { Shell("git " + args); }

private:
    static std::string SamplesDir() { return KVO_SAMPLES; }
    static std::string Sample(const std::string& name) {
        std::ifstream in(SamplesDir() + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string Quoted(const std::string& s) { return "'" + s + "'"; }

    static std::string Env(const std::string& name, const std::string& email, int day) {
        const std::string when = "2026-01-0" + std::to_string(day) + "T10:00:00";
        return "GIT_AUTHOR_NAME=" + Quoted(name) + " GIT_AUTHOR_EMAIL=" + email +
               " GIT_COMMITTER_NAME=" + Quoted(name) + " GIT_COMMITTER_EMAIL=" + email +
               " GIT_AUTHOR_DATE=" + when + " GIT_COMMITTER_DATE=" + when;
    }

    void Commit(const std::string& name, const std::string& email, int day, const std::string& what,
                const std::string& tag) const {
        Git("add -A");
        Shell(Env(name, email, day) + " git commit -q -m " + what);
        if (!tag.empty()) Git("tag " + tag);
    }

    void Replace(const std::string& path, const std::string& from, const std::string& to) const {
        std::string bytes = Read(path);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << path << ": " << from;
        bytes.replace(at, from.size(), to);
        Write(path, bytes);
    }

    void Shell(const std::string& command) const {
        const std::string full = "cd " + Quoted(dir_.Path()) +
                                 " && GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 " + command;
        ASSERT_EQ(std::system(full.c_str()), 0) << command;
    }

    TTempDir dir_;
    TTempDir exports_;
};
