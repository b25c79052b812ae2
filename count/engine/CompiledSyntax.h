#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "count/engine/ByteSet.h"
#include "count/engine/Syntax.h"
#include "count/engine/WindowSpeculation.h"

// What opens in code at a marker.
enum class TOpenKind : uint8_t { LineComment, Block, String, Heredoc };

// A marker found at its trigger, its first byte that cannot be part of a
// word; the bytes before the trigger (a raw string's "R") are looked back at.
struct TOpener {
    TOpenKind Kind;
    uint8_t Index;  // in the syntax's list of its kind
    uint8_t Before; // bytes of Marker before the trigger
    std::string_view Marker;
};

// A syntax made ready for the generic classifier: for each state, the bytes
// at which something may happen, and the markers to try at each.
class TCompiledSyntax {
public:
    // extra: one more byte to stop at in every state (the "<" of an
    // embedding's end tag), or 0.
    explicit TCompiledSyntax(const TSyntax& syntax, char extra = 0);

    const TSyntax& Syntax() const { return syntax_; }
    char Extra() const { return extra_; }

    // Where to stop in code, in a line comment, in each block comment and
    // string form, and where only the line's end matters.
    const TByteSet& CodeStops() const { return code_; }
    // The code stops but the line feed.
    const TByteSet& CodeTriggers() const { return triggers_; }
    // The same as a list of eight, the slots past them repeating the first,
    // and how many they are; the count is 0 where they are more than eight.
    const std::array<char, 8>& TriggerList() const { return triggerList_; }
    int TriggerCount() const { return triggerCount_; }
    const TByteSet& LineCommentStops() const { return lineComment_; }
    const TByteSet& BlockStops(int block) const { return blocks_[static_cast<std::size_t>(block)]; }
    const TByteSet& StringStops(int form) const { return strings_[static_cast<std::size_t>(form)]; }
    const TByteSet& LineEndStops() const { return lineEnd_; }

    // The markers with trigger c, longest first.
    std::span<const TOpener> OpenersAt(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return std::span<const TOpener>(openers_).subspan(first_[u], count_[u]);
    }

    // A line comment of one or two bytes and a two-byte block comment (open
    // and close) that the plain-code skip may find itself: the only markers beginning
    // with their bytes, with no rule but the bytes, all below 0x40 (never a
    // Shift_JIS second byte). Empty when there is none. With a line
    // continuation the skip takes a line comment only where no backslash
    // ends its line.
    std::string_view QuickLineComment() const { return quickLine_; }
    std::string_view QuickBlockOpen() const { return quickOpen_; }
    std::string_view QuickBlockClose() const { return quickClose_; }
    // What the plain-code skip may take at a byte itself (flags of TQuick):
    // the first byte of the quick line comment or block open, or the quote
    // of a quick string form: one quote byte below 0x40, closed by the same,
    // with a backslash escape or none, the only marker found at its quote
    // but for those that need a word byte or "#" right before it (R"(, r#").
    enum TQuick : uint8_t { QuickLine = 1, QuickOpen = 2, QuickString = 4, QuickEscape = 8 };
    uint8_t QuickAt(char c) const { return quick_[static_cast<unsigned char>(c)]; }

    // How the plain-code skip may classify whole windows at once, where it may.
    const TWindowSpeculation& Speculation() const { return speculation_; }

    // The markers that count only at a line's start (after blanks or in its
    // first column), longest first.
    std::span<const TOpener> LineStartOpeners() const { return lineStart_; }

    // The index of a marker's trigger in it, or its size when every byte
    // may be part of a word.
    static std::size_t TriggerOf(std::string_view marker);

private:
    void AddOpener(TOpenKind kind, std::size_t index, std::string_view marker, TMarkPlace place);
    void FindQuickMarkers();
    void FindQuickStrings();

    const TSyntax& syntax_;
    char extra_;
    TByteSet code_, triggers_, lineComment_, lineEnd_;
    std::array<char, 8> triggerList_{};
    int triggerCount_ = 0;
    std::array<TByteSet, std::tuple_size_v<decltype(TSyntax::BlockComments)>> blocks_;
    std::array<TByteSet, std::tuple_size_v<decltype(TSyntax::Strings)>> strings_;
    std::vector<TOpener> openers_, lineStart_;
    std::string_view quickLine_, quickOpen_, quickClose_;
    std::array<uint8_t, 256> quick_{};
    std::array<uint16_t, 256> first_{}, count_{};
    TWindowSpeculation speculation_;
};
