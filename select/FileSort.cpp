/*
 * Sorts the file table by a key built afresh from the padded display fields on each call.
 */
#include "select/FileSort.h"

#include <algorithm>

void SortFileTable(std::vector<TFileEntry>& files, TSortMode mode) {
    // Widths are in bytes, as the keys are compared by bytes.
    std::size_t nameWidth = 0, extWidth = 0;
    for (const TFileEntry& f : files) {
        nameWidth = std::max(nameWidth, f.Name.size());
        extWidth = std::max(extWidth, f.Ext.size());
    }
    for (TFileEntry& f : files) {
        // Without the padding, "AB" + "C" and "A" + "BC" would give the same key.
        std::string name = f.Name + std::string(nameWidth - f.Name.size(), ' ');
        std::string ext = f.Ext + std::string(extWidth - f.Ext.size(), ' ');
        f.SortKey = mode == SortByName ? name + ext : ext + name;
    }
    // std::string compares its bytes as unsigned char.
    std::sort(files.begin(), files.end(), [](const TFileEntry& a, const TFileEntry& b) {
        if (int c = a.SortKey.compare(b.SortKey)) return c < 0;
        return a.FileName < b.FileName;
    });
}
