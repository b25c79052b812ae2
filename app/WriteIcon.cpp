// kvo_write_icon SIZE FILE: writes the program's icon at SIZE (32 or 48)
// pixels as PNG for the desktop; run by the build, not installed.
#include <cstdio>
#include <cstring>

#include "app/LargeIcon.h"
#include "resources/ProgramIcon.h"

int main(int argc, char** argv) {
    const std::vector<unsigned char>* png = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "32") == 0) png = &ProgramIconPng();
    if (argc == 3 && std::strcmp(argv[1], "48") == 0) png = &LargeIconPng();
    if (png == nullptr) {
        std::fputs("usage: kvo_write_icon 32|48 FILE\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const bool written = std::fwrite(png->data(), 1, png->size(), out) == png->size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
