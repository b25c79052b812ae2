#pragma once

#include <filesystem>

// The directory of the viewer's fixture files.
inline std::filesystem::path FixtureDir() {
    return KVO_VIEWER_FIXTURES;
}
