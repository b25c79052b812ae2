// kvo-settings-writer INI SECTION STOP: a second program writing the settings
// file INI while kvo does. Writes the keys k0, k1, ... of SECTION, each with
// its own name as its value, one write after another until the file STOP is
// there, then one more; prints how many keys it wrote. Exit status 1 when a
// write failed.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/system/PrivateProfile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kvo-settings-writer INI SECTION STOP\n");
        return 2;
    }
    const std::string ini = argv[1];
    int written = 0;
    bool stopping = false;
    while (true) {
        const std::string key = "k" + std::to_string(written);
        if (!WritePrivateProfileString(argv[2], key.c_str(), key.c_str(), ini)) return 1;
        ++written;
        if (stopping) break;
        stopping = ::access(argv[3], F_OK) == 0;
    }
    std::printf("%d\n", written);
    return 0;
}
