/*
 * Splits a name into views of the caller's characters, which must outlive them.
 */
#include "platform/system/FileName.h"

TSplitName SplitFileName(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}
