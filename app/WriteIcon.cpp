// kvo_write_icon FILE: writes the program's icon as PNG for the desktop
// entry; run by the build, not installed.
#include <cstdio>

#include "resources/ProgramIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kvo_write_icon FILE\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const auto& png = ProgramIconPng();
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
