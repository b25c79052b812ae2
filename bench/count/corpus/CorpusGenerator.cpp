/*
 * Builds repeatable pseudo-random source text for benchmarks, as C, assembly, BASIC or Pascal.
 * GenerateCorpus takes the syntax from the language's classifier, seeds one random generator from
 * the language code, and has the matching emitter append whole pieces until the requested size is
 * reached. The emitters share that generator and the output string, so one more or one fewer draw
 * in an emitter changes the text that follows it. CorpusExtension switches on the same classifier,
 * which keeps file names in step with the content.
 */
#include "bench/count/corpus/CorpusGenerator.h"

#include <array>
#include <string_view>

#include "bench/count/corpus/SplitMix.h"
#include "lang/Languages.h"

namespace {

using TRandom = TSplitMix;

using namespace std::string_view_literals;

// Comment texts: English, UTF-8 Japanese and Shift_JIS Japanese (the latter
// with second bytes that look like "{", "}" and "\").
constexpr std::array Remarks = {
    "check the buffer before use"sv,
    "returns the number of entries"sv,
    "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x81\x99\xE3\x82\x8B"sv,
    "\xE5\x88\x9D\xE6\x9C\x9F\xE5\x8C\x96\xE5\x87\xA6\xE7\x90\x86"sv,
    "\x95\x5C\x8E\xA6\x82\xB7\x82\xE9"sv,
    "\x90\xDD\x92\xE8\x92\x6C\x82\xF0\x93\xC7\x82\xDE"sv,
    "\x81\x7B\x82\xC6\x81\x7D\x82\xCC\x8B\x4C\x8D\x86"sv,
    "keep in step with the table below"sv,
};

// The size and order of this list shape the output, since Pick reduces a draw modulo the size: a
// draw of 23 gives index 3, "total", with ten names, but would give index 1 with eleven.
constexpr std::array Names = {"count"sv,  "index"sv, "buffer"sv, "total"sv, "offset"sv,
                              "length"sv, "value"sv, "result"sv, "state"sv, "flags"sv};

// Ten names with suffixes 0 to 99 give 1000 spellings. Nothing keeps two names in one function
// apart, so the output need not compile.
std::string Name(TRandom& r) {
    return std::string(r.Pick(Names)) + std::to_string(r.Below(100));
}

void Cpp(TRandom& r, std::string& out) {
    const std::string f = Name(r);
    // About one function in three gets this five-line block comment, whose middle line holds only
    // a star.
    if (r.Below(3) == 0) {
        out += "/*\n * ";
        out += r.Pick(Remarks);
        out += "\n *\n * ";
        out += r.Pick(Remarks);
        out += "\n */\n";
    }
    out += "static int " + f + "(const char* " + Name(r) + ", int " + Name(r) + ")\n{\n";
    const std::size_t statements = 3 + r.Below(12);
    for (std::size_t i = 0; i < statements; ++i) {
        // Both names are drawn before the case is known, so comment and blank lines use up these
        // draws too.
        const std::string a = Name(r), b = Name(r);
        switch (r.Below(9)) {
        case 0:
            out += "    int " + a + " = " + b + " + 1;\n";
            break;
        case 1:
            out += "    " + a + " += " + b + " * 2; // " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 2:
            out += "    if (" + a + " > " + b + ") {\n        " + a + " = " + b + ";\n    }\n";
            break;
        case 3:
            out += "    // " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 4:
            // The doubled backslash puts the two characters \n into the generated string literal,
            // so the statement stays on one line.
            out += "    printf(\"%d items\\n\", " + a + ");\n";
            break;
        case 5:
            out += "\n";
            break;
        case 6:
            out += "    for (int i = 0; i < " + a + "; ++i) {\n        " + b +
                   "[i] = 0; /* clear */\n    }\n";
            break;
        case 7:
            out += "    " + a + " = table[" + b + " & 15]; /* " + std::string(r.Pick(Remarks)) +
                   " */\n";
            break;
        default:
            out += "    return " + a + ";\n";
            break;
        }
    }
    // Pieces end in a line feed, so the next one starts at column one and the corpus never stops
    // in mid-line.
    out += "}\n\n";
}

void Asm(TRandom& r, std::string& out) {
    static constexpr std::array ops = {"move.l"sv, "add.w"sv, "cmp.b"sv, "lea"sv, "bne"sv,
                                       "jsr"sv,    "mov"sv,   "push"sv,  "rts"sv};
    out += "* ";
    out += r.Pick(Remarks);
    out += "\n";
    out += "LBL" + std::to_string(r.Below(10000)) + "\n";
    const std::size_t lines = 4 + r.Below(12);
    for (std::size_t i = 0; i < lines; ++i) {
        // Values 4 and 5 both reach the default, so about a third of the lines are instructions
        // with a trailing comment.
        switch (r.Below(6)) {
        case 0:
            out += "\tdc.w\t" + std::to_string(r.Below(65536)) + ",0\n";
            break;
        case 1:
            out += "\t; " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 2:
            out += "L" + std::to_string(r.Below(1000)) + ":\t" + std::string(r.Pick(ops)) +
                   "\td0,d1\n";
            break;
        case 3:
            out += "\n";
            break;
        default:
            out += "\t" + std::string(r.Pick(ops)) + "\t(a0)+,d" + std::to_string(r.Below(8)) +
                   "\t\t; " + std::string(r.Pick(Remarks)) + "\n";
            break;
        }
    }
}

// The caller owns number, so numbering runs on from one call to the next. It grows by 10 even for
// lines written without it: a blank line between two numbered ones gives 10, then 30.
void Basic(TRandom& r, std::size_t& number, std::string& out) {
    const std::size_t lines = 4 + r.Below(12);
    for (std::size_t i = 0; i < lines; ++i, number += 10) {
        const std::string n = std::to_string(number) + " ";
        const std::string v = "A" + std::to_string(r.Below(10));
        switch (r.Below(7)) {
        case 0:
            out += n + "REM " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 1:
            out += "' " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 2:
            out += n + "PRINT \"" + std::string(r.Pick(Remarks)) + "\"; " + v + "\n";
            break;
        case 3:
            out += n + "FOR I = 1 TO " + std::to_string(r.Below(100)) + "\n";
            break;
        case 4:
            out += n + v + " = " + v + " + I ' " + std::string(r.Pick(Remarks)) + "\n";
            break;
        case 5:
            out += "\n";
            break;
        default:
            out += n + "NEXT I\n";
            break;
        }
    }
}

void Pascal(TRandom& r, std::string& out) {
    const std::string f = Name(r);
    // A remark with a 0x7D second byte puts a "}" byte inside this comment, before the real
    // closing brace.
    out += "{ ";
    out += r.Pick(Remarks);
    out += " }\nprocedure " + f + "(x: Integer);\nvar\n  i, n: Integer;\nbegin\n";
    const std::size_t lines = 3 + r.Below(12);
    for (std::size_t i = 0; i < lines; ++i) {
        switch (r.Below(6)) {
        case 0:
            out += "  n := n + x * " + std::to_string(r.Below(100)) + ";\n";
            break;
        case 1:
            out += "  WriteLn('" + std::string(r.Pick(Remarks)) + "'); { output }\n";
            break;
        case 2:
            // The braces stand on lines of their own, so the remark's line has no comment mark of
            // its own and depends on state carried from the line above.
            out += "  {\n    " + std::string(r.Pick(Remarks)) + "\n  }\n";
            break;
        case 3:
            out += "  for i := 1 to 10 do\n    n := n + i;\n";
            break;
        case 4:
            out += "\n";
            break;
        default:
            out += "  (* " + std::string(r.Pick(Remarks)) + " *) n := 0;\n";
            break;
        }
    }
    out += "end;\n\n";
}

} // namespace

std::string GenerateCorpus(LanguageCode code, std::size_t bytes) {
    // The lookup result is dereferenced at once, so code must be a language that LanguageOf knows.
    const TClassifier classifier = LanguageOf(code)->Classifier;
    TRandom random(0x6B766F00u + static_cast<uint64_t>(code));
    std::size_t basicLine = 10;
    std::string out;
    // Size is tested only between pieces, so the text can overrun by part of the last one. The
    // longest piece is well under 4096 bytes, so the string need not grow again.
    out.reserve(bytes + 4096);
    while (out.size() < bytes) {
        switch (classifier) {
        case TClassifier::Asm:
            Asm(random, out);
            break;
        case TClassifier::Basic:
            Basic(random, basicLine, out);
            break;
        case TClassifier::Pascal:
            Pascal(random, out);
            break;
        // Any classifier without a case of its own gets C text, matching the ".c" default in
        // CorpusExtension.
        default:
            Cpp(random, out);
            break;
        }
    }
    return out;
}

// A new case here needs its counterpart in GenerateCorpus. The result is a string literal, so
// callers never free it.
const char* CorpusExtension(LanguageCode code) {
    switch (LanguageOf(code)->Classifier) {
    case TClassifier::Asm:
        return ".asm";
    case TClassifier::Basic:
        return ".bas";
    case TClassifier::Pascal:
        return ".pas";
    default:
        return ".c";
    }
}
