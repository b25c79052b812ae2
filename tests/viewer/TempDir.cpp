/*
 * Makes a uniquely named directory for a test, writes files into it byte for byte, deletes it with
 * its contents at the end, and supplies the fixture path.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

TTempDir::TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvo-viewer-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure path
    // stays empty, which the destructor checks before removing anything.
    if (char* made = ::mkdtemp(pattern.data())) path = made;
}

TTempDir::~TTempDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string TTempDir::Write(const std::string& name, std::string_view bytes) const {
    std::filesystem::path file = path / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::filesystem::path FixtureDir() {
    return KVO_VIEWER_FIXTURES;
}
