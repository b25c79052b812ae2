#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/LineCounts.h"
#include "count/engine/CompiledSyntax.h"
#include "count/engine/Syntax.h"

// Counts a text, fed in blocks of any size, by the rules of a syntax: a line
// that holds any code (a literal is code) is executable, one that holds only
// comment is a comment line, a blank line is in no count, wherever it stands.
// Text is read in text mode: carriage returns are blanks and Ctrl-Z ends it.
// Files that embed other languages (TSyntax::Embedding) count each part by
// its own language's rules, found through resolve.
//
// Plain text between the bytes that matter is skipped 64 bytes at a
// time. Only the current line's bytes from earlier blocks are kept, and only
// up to CarryLimit: a longer line is scanned in pieces, a few hundred bytes
// of each kept for the next, so memory stays bounded whatever the lines'
// length.
class TGenericMachine {
public:
    // quick false: every byte goes through the exact scan, none through the
    // plain-code skip (the reference the skip is tested against).
    explicit TGenericMachine(const TSyntax& syntax, TSyntaxResolver resolve = nullptr,
                             bool quick = true);
    ~TGenericMachine();
    TGenericMachine(const TGenericMachine&) = delete;
    TGenericMachine& operator=(const TGenericMachine&) = delete;

    static constexpr std::size_t CarryLimit = 64 * 1024;

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    bool Feed(std::string_view block);

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish();

    // The counts of the lines completed so far.
    TLineCounts CountsSoFar() const { return counts_; }

    // The windows of 64 bytes the plain-code skip has counted, and those of
    // them classified whole at once (TWindowSpeculation).
    int64_t QuickWindows() const { return windows_; }
    int64_t SpeculatedWindows() const { return speculated_; }

private:
    enum class TMode : uint8_t {
        Code,
        LineComment,
        Block,
        String,
        Heredoc,
        Prose, // a Markdown file's text: comment
        Plain, // a part in a language without rules: every byte is code
    };

    // What a host file's part in another language ends at.
    enum class TPart : uint8_t { None, Element, Fence };

    const TCompiledSyntax& Compiled(const TSyntax& syntax, char extra);
    void KeepLine(std::string_view bytes);
    void ScanCarry(bool final);
    const char* Scan(const char* begin, const char* from, const char* end, bool final);

    // Counts the lines of code before the next trigger of a marker, 64 bytes
    // at a time: a line without one is code or blank; quick comments and
    // strings are read through. Moves p to the trigger and returns true, or
    // to where fewer than 64 bytes are left.
    bool SkipPlainCode(const char*& p, const char* end);
    const char* QuickStringEnd(const char* q, const char* end, bool backslash) const;
    const char* StartLine(const char* p, const char* end);
    const char* AtTrigger(const char* q, const char* end);
    const char* InBlock(const char* q, const char* end);
    const char* InString(const char* q, const char* end);
    const char* LineCommentStop(const char* q, const char* end);
    const char* ContinuedAt(const char* q, const char* end);
    const char* EqualsOpenAt(const char* x, const char* end);
    const char* EqualsCloseAt(const char* q, const char* end) const;
    bool OpensAt(const TOpener& opener, const char* q, const char* end, const char*& after);
    const char* OpenString(int form, const char* q, const char* start, const char* end);
    bool HeredocAt(const char* q, const char* end, const char*& after);
    bool HeredocEndsAt(const char* p, const char* end) const;
    const char* ElementAt(const char* q, const char* end);
    bool EndTagAt(const char* q, const char* end) const;
    bool FenceOpensAt(const char* p, const char* end);
    bool FenceClosesAt(const char* p, const char* end) const;
    void EnterPart(const TSyntax* syntax, char extra);
    void LeavePart();
    bool IsSecondOfPair(const char* q, const char* end) const;
    bool WordStartAt(const char* start) const;
    void MarkCode();
    void MarkText();
    void ResolveDoc(bool code);
    void EndLine();
    void EndLineWithRules();
    // Whether lines of the current syntax have rules at their start.
    bool HasLineRules() const;

    const TSyntax& hostSyntax_;
    TSyntaxResolver resolve_;
    bool quick_;
    std::vector<std::unique_ptr<TCompiledSyntax>> compiled_;
    const TCompiledSyntax* host_;
    const TCompiledSyntax* syntax_;

    TMode mode_;
    int index_ = 0;         // the block comment or string form
    int depth_ = 0;         // nested block comments open
    int fence_ = 0;         // "=" or "#" or quotes of the open fence
    std::string delimiter_; // a raw string's delimiter, a here-document's terminator
    bool heredocPending_ = false, heredocIndented_ = false, heredocEnds_ = false;
    TPart part_ = TPart::None;
    std::string_view endTag_;
    char fenceChar_ = 0;
    int fenceLength_ = 0;
    const TSyntax* pendingPart_ = nullptr; // a fence's language, from the next line
    bool partPending_ = false;

    // The current line.
    bool code_ = false, comment_ = false;
    bool atLineStart_ = true;
    bool lineRules_ = false;          // HasLineRules()
    bool blankLine_ = false;          // the line so far, from an earlier piece, is blanks
    bool final_ = false;              // the bytes being scanned end at a line's end
    const char* lineStart_ = nullptr; // in the bytes being scanned, or none
    const char* codeFrom_ = nullptr;  // where the current stretch of code began
    const char* scanBegin_ = nullptr; // the earliest byte that may be looked back at

    // A documentation string waits for its line's end to tell whether code
    // follows it: docLines_ lines of it are not yet counted.
    bool docOpen_ = false, docPending_ = false, docText_ = false;
    int64_t docLines_ = 0;

    TLineCounts counts_;
    int64_t windows_ = 0, speculated_ = 0;
    std::string carry_;
    std::size_t carryFrom_ = 0; // carry_ before this is kept only to look back at
    bool ended_ = false;
};
