#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

// The tree the walk tests count, below t/ in a temporary directory:
//
//   t/src/main.c         cpp     2 executable, 1 comment
//   t/src/calc.pas       pascal  1 executable, 1 comment
//   t/src/util/helper.h  cpp     1 executable
//   t/lib/start.asm      asm     1 executable, 1 comment
//   t/readme.dat         no language
//   t/src/.hidden.c, t/.dot/inside.c   hidden
//   t/src/alias.c -> main.c            the same file again
//   t/linked -> src                    a link to a directory
//   t/src/util/up -> ../..             a loop once links are followed
//   t/dead.c -> nowhere, t/fifo.c (a FIFO)   no regular files
class TTreeFixture {
public:
    TTreeFixture() {
        namespace fs = std::filesystem;
        for (const char* d : {"t/src/util", "t/lib", "t/.dot"})
            fs::create_directories(dir / d);
        dir.Write("t/src/main.c", "/* main */\nint a;\nint b;\n");
        dir.Write("t/src/calc.pas", "{ calc }\nbegin end.\n");
        dir.Write("t/src/util/helper.h", "int h;\n");
        dir.Write("t/lib/start.asm", "; start\n mov a,b\n");
        dir.Write("t/readme.dat", "words\n");
        dir.Write("t/src/.hidden.c", "int hidden;\n");
        dir.Write("t/.dot/inside.c", "int inside;\n");
        fs::create_symlink("main.c", dir / "t/src/alias.c");
        fs::create_directory_symlink("src", dir / "t/linked");
        fs::create_directory_symlink("../..", dir / "t/src/util/up");
        fs::create_symlink("nowhere", dir / "t/dead.c");
        ::mkfifo((dir / "t/fifo.c").c_str(), 0600);
    }

    std::string Path() const { return dir.Path(); }
    const TTempDir& Dir() const { return dir; }

private:
    TTempDir dir;
};

// The first field of every line after the header of kvocount's CSV (paths
// without commas or quotes only).
inline std::vector<std::string> CsvPaths(const std::string& csv) {
    std::vector<std::string> paths;
    std::size_t line = csv.find('\n');
    while (line != std::string::npos && line + 1 < csv.size()) {
        const std::size_t next = csv.find('\n', line + 1);
        const std::string text = csv.substr(line + 1, next - line - 1);
        paths.push_back(text.substr(0, text.find(',')));
        line = next;
    }
    return paths;
}
