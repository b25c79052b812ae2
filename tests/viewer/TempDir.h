#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A directory of its own for one test, removed with everything in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes bytes to a file in the directory and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path;
};

// The directory of the viewer's fixture files.
std::filesystem::path FixtureDir();
