/*
 * Walks JSON text byte by byte, keeping a short stack of open containers and the last key of each
 * object on it, and counts the cell sources it passes. When a string starts, that path picks where
 * its decoded characters go: into a key, a short value, the current cell's machine by way of
 * pending_, or nowhere. The walk's state lives in members, so a block may end anywhere, even
 * inside an escape. A cell's type is looked at when its source starts, so cell_type has to come
 * before source for its rules to apply.
 */
#include "count/engine/NotebookCounter.h"

#include "count/engine/ByteScan.h"
#include "text/Utf8.h"

namespace {

// Decoded source is handed to the cell's counter in blocks about this large.
constexpr std::size_t FeedBytes = 4096;

// A code cell of a notebook whose language has no rules.
constexpr TSyntax NoRules{};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

TNotebookCounter::TNotebookCounter(const TSyntax* code, const TSyntax& markdown,
                                   TSyntaxResolver resolve)
    : code_(code), markdown_(markdown), resolve_(resolve) {}

TNotebookCounter::~TNotebookCounter() = default;

void TNotebookCounter::Feed(std::string_view block) {
    const char* p = block.data();
    const char* const end = p + block.size();
    while (p < end) {
        if (inString_) {
            if (escape_ == 0) {
                // The bulk of a notebook is outputs: skipped without a look
                // at each byte.
                if (target_ == TTarget::Ignore) p = FindEither(p, end, '"', '\\');
                if (p == end) break;
                const char c = *p++;
                if (c == '"')
                    EndString();
                else if (c == '\\')
                    escape_ = 1;
                else
                    Emit(c);
            } else if (escape_ == 1) {
                const char c = *p++;
                escape_ = 0;
                switch (c) {
                case 'n':
                    Emit('\n');
                    break;
                case 't':
                    Emit('\t');
                    break;
                case 'r':
                    Emit('\r');
                    break;
                case 'b':
                    Emit('\b');
                    break;
                case 'f':
                    Emit('\f');
                    break;
                case 'u':
                    escape_ = 2;
                    hex_ = 0;
                    break;
                // The quote, the backslash and the slash stand for themselves.
                default:
                    Emit(c);
                    break;
                }
            } else {
                // escape_ climbs from 2 to 6 over the four digits, which may come from different
                // blocks: "00e9" builds 0, 0, 0xE, 0xE9. A character that is no hex digit counts
                // as 0.
                const int digit = HexDigit(*p++);
                hex_ = hex_ * 16 + static_cast<char32_t>(digit < 0 ? 0 : digit);
                if (++escape_ == 6) {
                    escape_ = 0;
                    EmitCodePoint(hex_);
                }
            }
            continue;
        }
        const char c = *p++;
        switch (c) {
        case '{':
        case '[':
            Open(c);
            break;
        case '}':
        case ']':
            Close();
            break;
        case ':':
            expectKey_ = false;
            break;
        case ',':
            // After a comma a string is a key in an object but a value in an array. The depth is
            // tested first, as containers_ has no entry below KeptDepth.
            expectKey_ = depth_ <= KeptDepth && depth_ > 0 && containers_[depth_] == '{';
            break;
        case '"':
            StartString();
            break;
        default:
            break;
        }
    }
}

TLineCounts TNotebookCounter::Finish() {
    // A source cut short by the end of the text is still counted.
    EndSource();
    return counts_;
}

std::string TNotebookCounter::KernelLanguage() const {
    return language_.empty() ? languageInfo_ : language_;
}

// The depth must match exactly, so anything nested deeper fails. No caller passes more than
// KeptDepth kinds, which keeps the loop within containers_.
bool TNotebookCounter::ContainersAre(std::string_view kinds) const {
    if (depth_ != static_cast<int>(kinds.size())) return false;
    for (int d = 1; d <= depth_; ++d) {
        if (containers_[d] != kinds[static_cast<std::size_t>(d - 1)]) return false;
    }
    return true;
}

void TNotebookCounter::Open(char container) {
    ++depth_;
    if (depth_ <= KeptDepth) {
        containers_[depth_] = container;
        // Otherwise the last key of an earlier object at this depth would pass for one of this
        // object.
        if (container == '{') keys_[depth_].clear();
    }
    expectKey_ = container == '{';
    // A cell begins; or the lines of a cell's source, as an array.
    if (ContainersAre("{[{") && KeyAt(1, "cells")) cellType_.clear();
    if (ContainersAre("{[{[") && KeyAt(1, "cells") && KeyAt(3, "source")) {
        sourceArray_ = true;
        StartSource();
    }
}

void TNotebookCounter::Close() {
    // Tested before depth_ drops, so that only the bracket closing the source array itself ends
    // the source, not one nested inside it.
    if (sourceArray_ && ContainersAre("{[{[")) {
        sourceArray_ = false;
        EndSource();
    }
    if (depth_ > 0) --depth_;
    expectKey_ = false;
}

void TNotebookCounter::StartString() {
    inString_ = true;
    escape_ = 0;
    highSurrogate_ = 0;
    word_.clear();
    target_ = TTarget::Ignore;
    if (depth_ < 1 || depth_ > KeptDepth) return;
    if (containers_[depth_] == '{' && expectKey_) {
        target_ = TTarget::Key;
        return;
    }
    if (ContainersAre("{[{") && KeyAt(1, "cells")) {
        if (KeyAt(3, "cell_type")) target_ = TTarget::CellType;
        if (KeyAt(3, "source")) {
            target_ = TTarget::Source;
            StartSource();
        }
    } else if (ContainersAre("{[{[") && KeyAt(1, "cells") && KeyAt(3, "source")) {
        // The array's opening bracket has already started the machine, so its strings run on as
        // one text and a line may span two of them.
        target_ = TTarget::Source;
    } else if (ContainersAre("{{{") && KeyAt(1, "metadata")) {
        if (KeyAt(2, "kernelspec") && KeyAt(3, "language")) target_ = TTarget::Language;
        if (KeyAt(2, "language_info") && KeyAt(3, "name")) target_ = TTarget::LanguageInfo;
    }
}

void TNotebookCounter::EndString() {
    inString_ = false;
    switch (target_) {
    case TTarget::Key:
        // In range, as StartString picks Key only at depths 1 to KeptDepth and depth_ does not
        // change inside a string.
        keys_[depth_] = word_;
        break;
    case TTarget::CellType:
        cellType_ = word_;
        break;
    case TTarget::Language:
        language_ = word_;
        break;
    case TTarget::LanguageInfo:
        languageInfo_ = word_;
        break;
    case TTarget::Source:
        if (!sourceArray_) EndSource();
        break;
    case TTarget::Ignore:
        break;
    }
    target_ = TTarget::Ignore;
}

// Source characters without a machine, as in a raw cell, are dropped. A word stops growing at
// MaxWord bytes, well above the length of the names it is compared with, so a cut key matches none
// of them.
void TNotebookCounter::Emit(char c) {
    if (target_ == TTarget::Source) {
        if (!cell_) return;
        pending_ += c;
        if (pending_.size() >= FeedBytes) {
            cell_->Feed(pending_);
            pending_.clear();
        }
    } else if (target_ != TTarget::Ignore && word_.size() < MaxWord) {
        word_ += c;
    }
}

// A high surrogate is held until its low half arrives: D83D then DE00 give 0x10000 + (0x3D << 10)
// + 0x200 = 0x1F600.
void TNotebookCounter::EmitCodePoint(char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        highSurrogate_ = cp;
        return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF && highSurrogate_ != 0)
        cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
    highSurrogate_ = 0;
    std::string bytes;
    AppendUtf8(bytes, cp);
    for (char c : bytes)
        Emit(c);
}

void TNotebookCounter::StartSource() {
    // Counts a source still open before its machine is replaced.
    EndSource();
    if (cellType_ == "raw") return;
    // A type other than raw and markdown, an unset one included, is counted as code.
    const TSyntax& rules = cellType_ == "markdown" ? markdown_
                           : code_ != nullptr      ? *code_
                                                   : NoRules;
    cell_ = std::make_unique<TGenericMachine>(rules, resolve_);
}

// Does nothing without a machine, so callers need not check. The bytes left in pending_ must be
// fed before the machine finishes, or the end of the source would go uncounted.
void TNotebookCounter::EndSource() {
    if (!cell_) return;
    cell_->Feed(pending_);
    pending_.clear();
    counts_ += cell_->Finish();
    cell_.reset();
}
