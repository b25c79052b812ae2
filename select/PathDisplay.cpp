/*
 * Shortens a path to the width of its field by measuring the characters once forward and then
 * taking them from the end.
 */
#include "select/PathDisplay.h"

#include <vector>

#include "text/CellWidth.h"
#include "text/Utf8.h"

std::string PathDisplayText(std::string_view path) {
    if (Utf8Cells(path) <= PathDisplayCells) return std::string(path);
    // Cells from each character boundary to the end, walking forward once.
    std::vector<std::size_t> starts;
    std::vector<int> cells;
    const char* p = path.data();
    const char* end = p + path.size();
    while (p < end) {
        const std::size_t len = DecodeUtf8At(p, end).Length;
        starts.push_back(static_cast<std::size_t>(p - path.data()));
        cells.push_back(Utf8Cells(std::string_view(p, len)));
        p += len;
    }
    int tail = 0;
    std::size_t from = path.size();
    for (std::size_t i = starts.size(); i-- > 0;) {
        // A two-cell character that meets 21 taken cells would make 23, so the tail stops at 21;
        // with "/.." the text is then 24 cells.
        if (tail + cells[i] > PathTailCells) break;
        tail += cells[i];
        from = starts[i];
    }
    return "/.." + std::string(path.substr(from));
}
