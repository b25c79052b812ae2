/*
 * Keeps two tables for the whole process, one for bitmaps and one for icons, that map a resource
 * id to a view of bytes stored elsewhere; registering an id again replaces its view.
 */
#include "platform/ImageResources.h"

#include <map>

namespace {

using TImageTable = std::map<int, std::span<const unsigned char>>;

TImageTable& Bitmaps() {
    static TImageTable table;
    return table;
}

TImageTable& Icons() {
    static TImageTable table;
    return table;
}

// An unknown id gives nullopt, while an id registered with an empty span still gives a value.
std::optional<std::span<const unsigned char>> Find(const TImageTable& table, int resId) {
    const auto it = table.find(resId);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

} // namespace

void RegisterBitmapResource(int resId, std::span<const unsigned char> data) {
    Bitmaps()[resId] = data;
}

void RegisterIconResource(int resId, std::span<const unsigned char> data) {
    Icons()[resId] = data;
}

std::optional<std::span<const unsigned char>> FindBitmapResource(int resId) {
    return Find(Bitmaps(), resId);
}

std::optional<std::span<const unsigned char>> FindIconResource(int resId) {
    return Find(Icons(), resId);
}
