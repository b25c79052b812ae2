#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "text/TextMode.h"

// What a chunk counter keeps of the current line between blocks: its bytes
// from earlier blocks, for classifying it from its bytes, and only up to
// Limit. A longer line goes on in a LongLine (count/engine/LongLine.h), which
// keeps a few bytes' worth of state, so memory stays bounded whatever the
// length of the lines.
template <class LongLine> class TLineCarry {
public:
    // The most of one line kept to classify it from its bytes.
    static constexpr std::size_t Limit = 64 * 1024;

    bool InLongLine() const { return longLine_.has_value(); }

    // Feeds the open long line the block's bytes before its first line feed
    // or Ctrl-Z (which sets ended). At a line feed the long line ends, its
    // class and the next line's start handed to endLine, and the block keeps
    // the bytes behind it: returns whether there are bytes left to count.
    template <class EndLine>
    bool FeedLongLine(std::string_view& block, bool& ended, EndLine endLine) {
        const char* const stop = FindEither(block.data(), block.data() + block.size(), '\n', CtrlZ);
        const std::size_t n = static_cast<std::size_t>(stop - block.data());
        longLine_->Feed(block.substr(0, n));
        if (n == block.size()) return false;
        if (*stop == CtrlZ) {
            ended = true;
            return false;
        }
        block.remove_prefix(n + 1);
        endLine(FinishLongLine());
        return true;
    }

    // At the text's end: the open long line ends as at a line feed, unless it
    // has no byte but carriage returns.
    template <class EndLine> void EndLongLineAtTextEnd(EndLine endLine) {
        if (longLine_->Empty())
            longLine_.reset();
        else
            endLine(FinishLongLine());
    }

    // Adds the current line's bytes from this block; past Limit the line goes
    // on in a LongLine from start, the line's start.
    void Keep(std::string_view bytes, const TCountOptions& options, const TLineStart& start) {
        if (bytes_.size() + bytes.size() <= Limit) {
            bytes_.append(bytes);
            return;
        }
        longLine_.emplace(options, start);
        longLine_->Feed(bytes_);
        longLine_->Feed(bytes);
        bytes_.clear();
    }

    const std::string& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

    // Whether a line of its bytes from earlier blocks (prefix) and those
    // here is too long to classify from its bytes at once.
    static bool TooLong(std::string_view prefix, std::string_view here) {
        return prefix.size() + here.size() > Limit;
    }

    // Such a line classified from start by a LongLine.
    static TLineEnd ClassifiedLong(const TCountOptions& options, TLineStart start,
                                   std::string_view prefix, std::string_view here) {
        LongLine line(options, std::move(start));
        line.Feed(prefix);
        line.Feed(here);
        return line.Finish();
    }

    // A line's bytes without carriage returns: here itself where there is no
    // prefix and no carriage return, else a copy that lasts until the next call.
    std::string_view Joined(std::string_view prefix, std::string_view here) {
        const char* const end = here.data() + here.size();
        if (prefix.empty() && FindByte(here.data(), end, '\r') == end) return here;
        scratch_.clear();
        AppendWithoutCr(scratch_, prefix);
        AppendWithoutCr(scratch_, here);
        return scratch_;
    }

private:
    TLineEnd FinishLongLine() {
        TLineEnd end = longLine_->Finish();
        longLine_.reset();
        return end;
    }

    std::string bytes_;   // the current line's bytes from earlier blocks
    std::string scratch_; // a line being classified from its bytes
    std::optional<LongLine> longLine_;
};
