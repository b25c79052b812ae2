/*
 * Makes a uniquely named directory under the system's temporary path and hands out paths inside
 * it. The object owns the directory, so it must outlive the use of those paths.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A fresh directory for one test, removed with everything in it afterwards.
class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvo-test-XXXXXX").string();
        // mkdtemp replaces the X's in pattern in place. An empty path_ marks a failed creation and
        // keeps the destructor from removing anything.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

private:
    std::string path_;
};
