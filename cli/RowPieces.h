#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "base/CountedRow.h"
#include "cli/SideBySide.h"
#include "count/Report.h"

// Writes the text of rows made by append(out, row, index) in pieces made side
// by side on up to jobs threads, then handed to write in order: the lines of
// a large tree take long to make on one thread, and no more than their text
// is held at once.
template <class Append>
void WriteRowsInPieces(std::span<const TCountedRow> rows, int jobs, const TTextSink& write,
                       const Append& append) {
    constexpr std::size_t RowsPerPiece = 4096;
    const std::size_t pieces = std::clamp<std::size_t>(rows.size() / RowsPerPiece, 1,
                                                       static_cast<std::size_t>(std::max(jobs, 1)));
    const auto bound = [&](std::size_t p) { return rows.size() * p / pieces; };
    std::vector<std::string> texts(pieces);
    SideBySide(pieces, [&](std::size_t p) {
        std::size_t bytes = 0;
        for (std::size_t i = bound(p); i < bound(p + 1); ++i)
            bytes += rows[i].Name.size() + 64;
        // Room for the whole piece at once.
        texts[p].reserve(bytes);
        for (std::size_t i = bound(p); i < bound(p + 1); ++i)
            append(texts[p], rows[i], i);
    });
    for (std::string& text : texts) {
        write(text);
        text = {};
    }
}
