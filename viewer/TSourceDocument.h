#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "viewer/LineRecord.h"
#include "viewer/SourceText.h"
#include "viewer/TLabelIndex.h"
#include "viewer/TextEncoding.h"

// How a load went, for the messages the viewer shows.
struct TLoadResult {
    bool opened = false; // false: nothing loaded, for the reason below
    // The store is full (even by the file's last line), or the read limit
    // left text unread first: the maximum-lines message.
    bool storeFull = false;
    bool outOfMemory = false; // loading stopped early for want of memory
    std::string reason;       // why the file could not be opened
};

// The lines of one source file with its label and function index, loaded
// once and never changed afterwards.
class TSourceDocument {
public:
    static constexpr int MaxLines = 10000;
    static constexpr std::size_t MaxLineBytes = 1022;

    explicit TSourceDocument(LanguageCode language);

    // Loads the file of that exact on-disk name.
    TLoadResult Load(const std::string& fileName);
    // Loads text already read from a file.
    TLoadResult LoadText(const TSourceText& text);

    LanguageCode Language() const { return language; }
    TTextEncoding Encoding() const { return encoding; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    const LineRecord& Line(int i) const { return lines[static_cast<std::size_t>(i)]; }
    const TLabelIndex& Index() const { return index; }
    int LabelCount() const { return index.LabelCount(); }

private:
    LanguageCode language;
    TTextEncoding encoding = TTextEncoding::Utf8;
    std::vector<LineRecord> lines;
    TLabelIndex index;
};
