#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "cli/InBackground.h"

// Appends to text the text of the items [0, count), made by piece(begin, end)
// for stretches of them on several threads at once, in order: the table of a
// large tree's files is written in the time of a fraction of it.
template <class F> void AppendInPieces(std::string& text, std::size_t count, const F& piece) {
    // Fewer items than this take less time than starting a thread.
    constexpr std::size_t ItemsPerPiece = 2048;
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t pieces = std::clamp<std::size_t>(count / ItemsPerPiece, 1, threads);
    auto bound = [&](std::size_t i) { return count * i / pieces; };
    std::vector<std::future<std::string>> later;
    for (std::size_t i = 1; i < pieces; ++i)
        later.push_back(
            InBackground([&piece, from = bound(i), to = bound(i + 1)] { return piece(from, to); }));
    std::vector<std::string> parts{piece(0, bound(1))};
    for (std::future<std::string>& part : later)
        parts.push_back(part.get());
    std::size_t size = text.size();
    for (const std::string& part : parts)
        size += part.size();
    text.reserve(size);
    for (const std::string& part : parts)
        text += part;
}
