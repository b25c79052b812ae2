/*
 * Decides which old file each new file is compared with. PairFiles goes by paths, renames and
 * object ids and reads no content; PairMovedFiles then takes its result, reads the files still
 * alone and joins those of equal or similar content. Both refer to files by index into the
 * caller's lists, so the two calls need the same lists. SortPairs puts the rows in order after
 * either step has changed them.
 */
#include "diff/TreePairing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "count/LineCount.h"
#include "text/Blank.h"

namespace {

// The lines of a file that say what it holds: blanks at either end dropped,
// empty ones left out, each as a hash, sorted.
std::vector<std::size_t> LineHashes(std::string_view bytes) {
    std::vector<std::size_t> hashes;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t b = begin, e = end;
        // A "\r" is dropped like a blank, so a line hashes the same whether its file ends lines
        // with CRLF or LF.
        while (b < e && (IsBlank(bytes[b]) || bytes[b] == '\r'))
            ++b;
        while (e > b && (IsBlank(bytes[e - 1]) || bytes[e - 1] == '\r'))
            --e;
        if (e > b) hashes.push_back(std::hash<std::string_view>{}(bytes.substr(b, e - b)));
        begin = end + 1;
    }
    // Likeness walks two lists side by side and needs both sorted. Repeated lines stay in, one
    // hash for each.
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

// Alike lines of both, twice, per line of the two: 0 to 1.
double Likeness(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
    // Two empty lists would divide zero by zero below; a file of blank lines is like no other.
    if (a.empty() || b.empty()) return 0;
    std::size_t common = 0;
    // A merge of sorted lists, in which a repeated line counts as often as both sides have it.
    // {1,1,2} and {1,2,3} share 1 and 2, so the result is 2 * 2 / 6, about 0.67.
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) {
            ++common;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return 2.0 * static_cast<double>(common) / static_cast<double>(a.size() + b.size());
}

// Holds the bytes themselves: the views in oldByBytes point into Read, so the entries must stay in
// place while that map is used.
struct TAlone {
    std::size_t Pair; // index into the pairs
    std::size_t File;
    TFileBytes Read;
};

// The pairs in order: by the new path, or the old one where there is none.
void SortPairs(std::vector<TFilePair>& pairs, std::span<const TVersionFile> oldFiles,
               std::span<const TVersionFile> newFiles) {
    auto key = [&](const TFilePair& p) -> std::tuple<const std::string&, const std::string&> {
        // Static because the key holds references, which must outlive this call. A pair needs at
        // least one side, or *p.Old below would read an empty optional.
        static const std::string none;
        const std::string& n = p.New ? newFiles[*p.New].Path : oldFiles[*p.Old].Path;
        return {n, p.Old ? oldFiles[*p.Old].Path : none};
    };
    std::stable_sort(pairs.begin(), pairs.end(),
                     [&](const TFilePair& a, const TFilePair& b) { return key(a) < key(b); });
}

} // namespace

std::vector<TFilePair> PairFiles(std::span<const TVersionFile> oldFiles,
                                 std::span<const TVersionFile> newFiles,
                                 std::span<const TRename> renames) {
    // The keys are views of the callers' Path strings. Of equal paths, emplace keeps the first.
    std::unordered_map<std::string_view, std::size_t> oldByPath, newByPath;
    for (std::size_t i = 0; i < oldFiles.size(); ++i)
        oldByPath.emplace(oldFiles[i].Path, i);
    for (std::size_t i = 0; i < newFiles.size(); ++i)
        newByPath.emplace(newFiles[i].Path, i);
    std::vector<std::optional<std::size_t>> partnerOfNew(newFiles.size());
    std::vector<bool> oldPaired(oldFiles.size());
    // Equal paths come before renames, so a rename cannot take a file that still has its namesake
    // on the other side.
    for (std::size_t i = 0; i < newFiles.size(); ++i) {
        const auto it = oldByPath.find(newFiles[i].Path);
        if (it == oldByPath.end()) continue;
        partnerOfNew[i] = it->second;
        oldPaired[it->second] = true;
    }
    for (const auto& [from, to] : renames) {
        const auto o = oldByPath.find(from);
        const auto n = newByPath.find(to);
        if (o == oldByPath.end() || n == newByPath.end()) continue;
        // The first rename to claim a file keeps it; a later one that names either side again is
        // ignored.
        if (oldPaired[o->second] || partnerOfNew[n->second]) continue;
        partnerOfNew[n->second] = o->second;
        oldPaired[o->second] = true;
    }
    std::vector<TFilePair> pairs;
    pairs.reserve(oldFiles.size() + newFiles.size());
    for (std::size_t i = 0; i < newFiles.size(); ++i) {
        TFilePair pair{partnerOfNew[i], i, false};
        if (pair.Old) {
            const std::string& a = oldFiles[*pair.Old].ObjectId;
            // An empty id means the content is not known without reading, so two empty ids do not
            // count as equal.
            pair.Same = !a.empty() && a == newFiles[i].ObjectId;
        }
        pairs.push_back(pair);
    }
    for (std::size_t i = 0; i < oldFiles.size(); ++i) {
        if (!oldPaired[i]) pairs.push_back({i, std::nullopt, false});
    }
    SortPairs(pairs, oldFiles, newFiles);
    return pairs;
}

void PairMovedFiles(std::vector<TFilePair>& pairs, std::span<const TVersionFile> oldFiles,
                    std::span<const TVersionFile> newFiles, TVersionReader& oldReader,
                    TVersionReader& newReader) {
    std::vector<TAlone> olds, news;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const TFilePair& pair = pairs[p];
        if (pair.Old && !pair.New && IsCountedLanguage(oldFiles[*pair.Old].Code))
            olds.push_back({p, *pair.Old, {}});
        if (pair.New && !pair.Old && IsCountedLanguage(newFiles[*pair.New].Code))
            news.push_back({p, *pair.New, {}});
    }
    // Without files alone on both sides nothing can match, and no file is read.
    if (olds.empty() || news.empty()) return;
    for (TAlone& a : olds)
        a.Read = oldReader.Read(oldFiles[a.File]);
    for (TAlone& a : news)
        a.Read = newReader.Read(newFiles[a.File]);

    std::vector<bool> oldTaken(olds.size());
    std::vector<std::optional<std::size_t>> matchOfNew(news.size());
    // The same bytes: the first old file of them in path order.
    std::multimap<std::string_view, std::size_t> oldByBytes;
    for (std::size_t i = 0; i < olds.size(); ++i) {
        // Empty files would all equal one another, so they are left out; an empty new file then
        // finds no match either.
        if (!olds[i].Read.Error && !olds[i].Read.Bytes.empty())
            oldByBytes.emplace(olds[i].Read.Bytes, i);
    }
    for (std::size_t j = 0; j < news.size(); ++j) {
        if (news[j].Read.Error) continue;
        // Equal keys of a multimap keep the order they were added in. Two old copies and two new
        // ones are matched one to one.
        auto [from, to] = oldByBytes.equal_range(news[j].Read.Bytes);
        for (auto it = from; it != to; ++it) {
            if (oldTaken[it->second]) continue;
            oldTaken[it->second] = true;
            matchOfNew[j] = it->second;
            break;
        }
    }
    // Nearly the same: the likest pairs first, each file in one pair.
    std::vector<std::size_t> restOld, restNew;
    for (std::size_t i = 0; i < olds.size(); ++i) {
        if (!oldTaken[i] && !olds[i].Read.Error) restOld.push_back(i);
    }
    for (std::size_t j = 0; j < news.size(); ++j) {
        if (!matchOfNew[j] && !news[j].Read.Error) restNew.push_back(j);
    }
    // Every old file left is compared with every new one, at the limit 4 million comparisons.
    // Above it the matches of equal bytes still stand.
    if (!restOld.empty() && !restNew.empty() && restOld.size() <= MaxMoveCandidates &&
        restNew.size() <= MaxMoveCandidates) {
        std::vector<std::vector<std::size_t>> oldLines, newLines;
        for (std::size_t i : restOld)
            oldLines.push_back(LineHashes(olds[i].Read.Bytes));
        for (std::size_t j : restNew)
            newLines.push_back(LineHashes(news[j].Read.Bytes));
        struct TCandidate {
            double Score;
            std::size_t New, Old; // into restNew, restOld
        };
        std::vector<TCandidate> candidates;
        for (std::size_t j = 0; j < restNew.size(); ++j) {
            for (std::size_t i = 0; i < restOld.size(); ++i) {
                const double score = Likeness(oldLines[i], newLines[j]);
                // The score is taken over the lines of both files, so a file of 10 lines wholly
                // contained in one of 30 just passes: 2 * 10 / 40 = 0.5.
                if (score >= 0.5) candidates.push_back({score, j, i});
            }
        }
        // Stable, so equal scores keep the order of new files, then old ones, and the result is
        // the same on each run.
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const TCandidate& a, const TCandidate& b) { return a.Score > b.Score; });
        for (const TCandidate& c : candidates) {
            const std::size_t i = restOld[c.Old], j = restNew[c.New];
            if (oldTaken[i] || matchOfNew[j]) continue;
            oldTaken[i] = true;
            matchOfNew[j] = i;
        }
    }
    bool paired = false;
    for (std::size_t j = 0; j < news.size(); ++j) {
        if (!matchOfNew[j]) continue;
        const TAlone& o = olds[*matchOfNew[j]];
        // The new file's row takes over the old index and the old file's row is left empty. Rows
        // are erased only after this loop, because the Pair indexes must stay valid through it.
        pairs[news[j].Pair].Old = pairs[o.Pair].Old;
        pairs[o.Pair].Old.reset();
        paired = true;
    }
    if (!paired) return;
    // Has to come before SortPairs, whose key reads the old path of any row without a new one.
    std::erase_if(pairs, [](const TFilePair& p) { return !p.Old && !p.New; });
    SortPairs(pairs, oldFiles, newFiles);
}
