/*
 * Reads the program's path from a symbolic link, growing the buffer until it surely fits.
 */
#include "platform/system/ModuleFileName.h"

#include <unistd.h>

std::string GetModuleFileName() {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts silently: 256 bytes in a buffer of 256 may be incomplete.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}
