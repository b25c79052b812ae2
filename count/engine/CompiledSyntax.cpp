/*
 * Turns a language's marker lists into lookup tables: byte sets that say where a scan must stop in
 * each state, and openers sorted so that those sharing a trigger byte form one run. The
 * constructor first gathers openers and stops, then derives the trigger list, sorts, and indexes
 * the runs. The quick markers and strings come after that, since they are chosen by checking the
 * openers against each other. The window speculation is built last, from the filled object.
 */
#include "count/engine/CompiledSyntax.h"

#include <algorithm>

namespace {

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool AtLineStart(TMarkPlace place) {
    return place == TMarkPlace::LineStart || place == TMarkPlace::FirstColumn;
}

} // namespace

// Gives 0 for "//", 1 for R" and 3 for REM, where a result equal to the size means there is no
// trigger.
std::size_t TCompiledSyntax::TriggerOf(std::string_view marker) {
    const auto i = std::ranges::find_if_not(marker, IsWordByte);
    return static_cast<std::size_t>(i - marker.begin());
}

void TCompiledSyntax::AddOpener(TOpenKind kind, std::size_t index, std::string_view marker,
                                TMarkPlace place) {
    if (marker.empty()) return;
    const std::size_t trigger = TriggerOf(marker);
    // A marker of word bytes only has no trigger; 0 stands in, so that Marker[Before] stays a
    // valid index.
    TOpener opener{kind, static_cast<uint8_t>(index),
                   static_cast<uint8_t>(trigger < marker.size() ? trigger : 0), marker};
    // Markers tied to a line start are kept apart and add no stop byte, so they do not halt the
    // scan in the middle of a line.
    if (AtLineStart(place)) {
        lineStart_.push_back(opener);
        return;
    }
    // A marker of word bytes only is looked for at line starts alone.
    if (trigger == marker.size()) return;
    openers_.push_back(opener);
    code_.Add(marker[trigger]);
}

// Keeps a reference to syntax, which must outlive this object. An empty marker, open or close ends
// its list: entries after it are ignored.
TCompiledSyntax::TCompiledSyntax(const TSyntax& syntax, char extra)
    : syntax_(syntax), extra_(extra) {
    for (TByteSet* stops : {&code_, &lineComment_, &lineEnd_})
        stops->Add('\n');
    // A backslash may carry a line comment on to the next line, so the scan has to see it.
    if (syntax.LineContinuation) lineComment_.Add('\\');

    for (std::size_t i = 0; i < syntax.LineComments.size(); ++i) {
        const TLineComment& c = syntax.LineComments[i];
        if (c.Marker.empty()) break;
        AddOpener(TOpenKind::LineComment, i, c.Marker, c.Place);
    }
    for (std::size_t i = 0; i < syntax.BlockComments.size(); ++i) {
        const TBlockComment& b = syntax.BlockComments[i];
        if (b.Open.empty()) break;
        AddOpener(TOpenKind::Block, i, b.Open, b.Place);
        TByteSet& stops = blocks_[i];
        stops.Add('\n');
        // A block tied to line starts stops only at line feeds, and at extra if given. Any other
        // also stops where its close may begin and, if it nests, at the trigger of its own open;
        // the remainder turns the size of a word-only open into index 0.
        if (!AtLineStart(b.Place)) {
            stops.Add(b.Close[0]);
            if (b.Nests) stops.Add(b.Open[TriggerOf(b.Open) % b.Open.size()]);
        }
    }
    for (std::size_t i = 0; i < syntax.Strings.size(); ++i) {
        const TStringForm& s = syntax.Strings[i];
        if (s.Close.empty()) break;
        // A raw string's hashes stand between its prefix and its quote: it
        // is found at the quote and its prefix looked back at.
        if (s.Fence == TFence::Hashes) {
            openers_.push_back({TOpenKind::String, static_cast<uint8_t>(i), 0, "\""});
            code_.Add('"');
        } else {
            AddOpener(TOpenKind::String, i, s.Open, TMarkPlace::Anywhere);
        }
        TByteSet& stops = strings_[i];
        stops.Add('\n');
        stops.Add(s.Close[0]);
        if (s.Escape == TEscape::Backslash) stops.Add('\\');
        if (s.Escape == TEscape::Backtick) stops.Add('`');
    }
    if (syntax.Heredoc != THeredoc::None) {
        openers_.push_back({TOpenKind::Heredoc, 0, 0, "<<"});
        code_.Add('<');
    }
    if (extra != 0) {
        for (TByteSet* stops : {&code_, &lineComment_, &lineEnd_})
            stops->Add(extra);
        for (TByteSet& stops : blocks_)
            stops.Add(extra);
        for (TByteSet& stops : strings_)
            stops.Add(extra);
    }

    // Comes after extra is added, so that extra counts as a trigger too. Counting goes on past
    // eight, which is how the check below knows that the list is too short. With five triggers,
    // slots 5 to 7 repeat slot 0.
    for (int c = 0; c < 256; ++c) {
        if (c == '\n' || !code_.Has(static_cast<char>(c))) continue;
        triggers_.Add(static_cast<char>(c));
        if (triggerCount_ < static_cast<int>(triggerList_.size()))
            triggerList_[static_cast<std::size_t>(triggerCount_)] = static_cast<char>(c);
        ++triggerCount_;
    }
    if (triggerCount_ > static_cast<int>(triggerList_.size())) triggerCount_ = 0;
    for (int i = triggerCount_; i < static_cast<int>(triggerList_.size()); ++i)
        triggerList_[static_cast<std::size_t>(i)] = triggerList_[0];
    // Longest first; of markers as long, a fenced form before a plain one,
    // which it widens.
    const auto fenced = [&syntax](const TOpener& o) {
        return o.Kind == TOpenKind::String && syntax.Strings[o.Index].Fence != TFence::None;
    };
    const auto before = [&](const TOpener& a, const TOpener& b) {
        const char ta = a.Marker[a.Before], tb = b.Marker[b.Before];
        if (ta != tb) return static_cast<unsigned char>(ta) < static_cast<unsigned char>(tb);
        if (a.Marker.size() != b.Marker.size()) return a.Marker.size() > b.Marker.size();
        return fenced(a) && !fenced(b);
    };
    std::ranges::stable_sort(openers_, before);
    std::ranges::stable_sort(lineStart_, [](const TOpener& a, const TOpener& b) {
        return a.Marker.size() > b.Marker.size();
    });
    // The sort has put equal triggers side by side, so a start and a length describe each run:
    // openers 2 to 4 sharing a quote give first_ 2 and count_ 3.
    for (std::size_t i = 0; i < openers_.size(); ++i) {
        const auto u = static_cast<unsigned char>(openers_[i].Marker[openers_[i].Before]);
        if (count_[u]++ == 0) first_[u] = static_cast<uint16_t>(i);
    }
    // With an extra byte, no marker or quote is flagged quick and the speculation keeps its
    // default state.
    if (extra == 0) {
        FindQuickMarkers();
        FindQuickStrings();
        if (!quickLine_.empty()) quick_[static_cast<unsigned char>(quickLine_[0])] |= QuickLine;
        if (!quickOpen_.empty()) quick_[static_cast<unsigned char>(quickOpen_[0])] |= QuickOpen;
        speculation_ = TWindowSpeculation(*this);
    }
}

namespace {

// The test for above 0 also turns down bytes from 0x80 up where char is signed. An empty marker
// passes.
bool BelowShiftJisSecondBytes(std::string_view marker) {
    return std::ranges::all_of(marker, [](char c) { return c > 0 && c < 0x40; });
}

bool PlainLineComment(const TLineComment& c) {
    return c.Place == TMarkPlace::Anywhere && c.NotAfter.empty() && !c.BlankAfter;
}

bool PlainBlockComment(const TBlockComment& b, std::string_view close) {
    return b.Place == TMarkPlace::Anywhere && !b.Nests && b.Fence == TFence::None &&
           !b.LetterAfterOpen && !b.ToLineEnd && b.Close == close;
}

} // namespace

void TCompiledSyntax::FindQuickMarkers() {
    // Whether every marker that begins with the bytes of m is one that ok
    // accepts.
    const auto onlyThese = [this](std::string_view m, auto ok) {
        // A longer marker with another meaning spoils a short one: a block open "--[[" starts with
        // "--" but is no line comment, so "--" is not quick. A "///" line comment without further
        // rules leaves "//" quick.
        return std::ranges::all_of(openers_, [&](const TOpener& o) {
            return !o.Marker.starts_with(m) || (o.Before == 0 && ok(o));
        });
    };
    for (const TLineComment& c : syntax_.LineComments) {
        if (c.Marker.size() > 2 || !PlainLineComment(c) || !BelowShiftJisSecondBytes(c.Marker))
            continue;
        if (onlyThese(c.Marker, [this](const TOpener& o) {
                return o.Kind == TOpenKind::LineComment &&
                       PlainLineComment(syntax_.LineComments[o.Index]);
            })) {
            quickLine_ = c.Marker;
            break;
        }
    }
    for (const TBlockComment& b : syntax_.BlockComments) {
        if (b.Open.size() != 2 || b.Close.size() != 2 || !PlainBlockComment(b, b.Close) ||
            !BelowShiftJisSecondBytes(b.Open) || !BelowShiftJisSecondBytes(b.Close))
            continue;
        // Block comments that begin with this open must share its close, since only one close is
        // kept.
        if (onlyThese(b.Open, [this, &b](const TOpener& o) {
                return o.Kind == TOpenKind::Block &&
                       PlainBlockComment(syntax_.BlockComments[o.Index], b.Close);
            })) {
            quickOpen_ = b.Open;
            quickClose_ = b.Close;
            break;
        }
    }
}

namespace {

bool PlainString(const TStringForm& s) {
    return s.Open.size() == 1 && s.Close == s.Open && s.Fence == TFence::None &&
           (s.Escape == TEscape::None || s.Escape == TEscape::Backslash) && !s.Short &&
           !s.NotAfterWord && !s.DocAlone && BelowShiftJisSecondBytes(s.Open) &&
           // Bytes that markers look back at ("<<" of a here-document, "#" of
           // a raw string, a prefix) would not see past the close.
           std::string_view("\n\\<#").find(s.Open[0]) == std::string_view::npos &&
           !IsWordByte(s.Open[0]);
}

} // namespace

void TCompiledSyntax::FindQuickStrings() {
    for (std::size_t i = 0; i < syntax_.Strings.size(); ++i) {
        const TStringForm& s = syntax_.Strings[i];
        if (s.Close.empty()) break;
        if (!PlainString(s) || (QuickAt(s.Open[0]) & QuickString) != 0) continue;
        // The first marker of the quote alone must be this form; the others
        // there open only after a word byte or "#".
        bool plainFound = false, ok = true;
        for (const TOpener& o : OpenersAt(s.Open[0])) {
            // R" has Before 1 and size 2, so it passes here. A form with hashes was stored as a
            // bare quote, so its own Open is asked instead: "r" is all word bytes and passes. A
            // triple quote has Before 0 and another index, so it rules the plain quote out.
            const bool wordPrefix =
                o.Before > 0 && o.Marker.size() == o.Before + 1u && TriggerOf(o.Marker) == o.Before;
            const bool hashes =
                o.Kind == TOpenKind::String && syntax_.Strings[o.Index].Fence == TFence::Hashes &&
                TriggerOf(syntax_.Strings[o.Index].Open) == syntax_.Strings[o.Index].Open.size();
            if (o.Kind == TOpenKind::String && (wordPrefix || hashes)) continue;
            if (!plainFound && o.Kind == TOpenKind::String && o.Index == i && o.Before == 0) {
                plainFound = true;
                continue;
            }
            ok = false;
        }
        if (ok && plainFound)
            quick_[static_cast<unsigned char>(s.Open[0])] |=
                QuickString | (s.Escape == TEscape::Backslash ? QuickEscape : 0);
    }
}
