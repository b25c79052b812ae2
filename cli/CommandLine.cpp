/*
 * Turns the arguments into one TCommandLine, or into a message about the first fault found, and
 * builds the usage and help texts. ParseCommandLine takes the arguments in order and hands values
 * to small parsers that give nothing for a value they refuse. Checks that depend on several
 * options together, as in MismatchOf, wait until the loop has ended, because options may come in
 * any order and after the paths. The texts take the format names and their help from
 * OutputFormats(), and ValueForm reads the usage line back to show how an option is written.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "base/LanguageCode.h"
#include "cli/PathLanguage.h"
#include "text/AsciiCase.h"

namespace {

// "report|json|csv"
std::string FormatNames() {
    std::string names;
    // Only the first name finds names empty, so "|" stands between the names and not before the
    // first.
    for (const TOutputFormat& format : OutputFormats())
        names += (names.empty() ? "" : "|") + std::string(format.Name);
    return names;
}

// Each format's line of the help, its text wrapped below the option column.
std::string FormatHelp() {
    // Indent is the column where the texts in HelpText begin ("  --format=FORMAT  " is 19
    // characters), so the two must change together. A name follows four blanks: one of 14
    // characters still leaves a blank before its text, and resize would cut one of 16.
    constexpr std::size_t Indent = 19, Width = 78;
    std::string help;
    for (const TOutputFormat& format : OutputFormats()) {
        std::string line = "    " + std::string(format.Name);
        line.resize(Indent, ' ');
        std::size_t start = 0;
        while (start < format.Help.size()) {
            std::size_t end = format.Help.find(' ', start);
            if (end == std::string_view::npos) end = format.Help.size();
            const std::string_view word = format.Help.substr(start, end - start);
            // The 1 is the blank before the word. At 70 characters a word of 7 just fits (70 + 1 +
            // 7 = 78) and one of 8 moves to the next line. A line that holds only the indent takes
            // its word whatever the length, so a very long word does not leave an empty line above
            // it.
            if (line.size() > Indent && line.size() + 1 + word.size() > Width) {
                help += line + '\n';
                line.assign(Indent, ' ');
            }
            if (line.size() > Indent) line += ' ';
            line += word;
            // After the last word end is the size of the text, so start passes it and the loop
            // ends.
            start = end + 1;
        }
        // The line being filled is still unwritten when the words run out. A format with an empty
        // help text gets its padded name alone here.
        help += line + '\n';
    }
    return help;
}

} // namespace

// ValueForm searches this text for "[--name=" and reads up to the next "]", so an option that
// takes a value must stay in that bracketed form, with no "]" inside it. The string is built
// during static initialization, so OutputFormats() must already work then.
const std::string UsageLine =
    "usage: kvocount [--lang=auto|NAME] [--brace] [--label] [--data-area]\n"
    "                [--dialect=0|1|2|68x00|80x86|H8] [--format=" +
    FormatNames() +
    "]\n"
    "                [--summary] [--by-dir=DEPTH] [--sort=path|total|executable|comment|other]\n"
    "                [--csv-encoding=utf-8|utf-8-bom|shift_jis] [--output=FILE] [--all]\n"
    "                [--exclude=GLOB]... [--no-ignore] [--follow-links] [--settings=FILE]\n"
    "                [--jobs=N] [--no-progress] [--help] [--version] PATH...\n"
    "       kvocount --languages\n"
    "       kvocount --diff [--exact] [--by-author [--all-parents]] [options] OLD NEW [PATH...]\n";

// The lines under "--format=FORMAT" come from FormatHelp, so a new format needs no edit here, but
// a new option in ParseCommandLine does.
const std::string HelpText =
    "Counts the executable, comment and other lines of source files. A PATH that\n"
    "is a directory is walked recursively.\n"
    "\n"
    "Counting:\n"
    "  --lang=NAME      language of every file that is not a program file:\n"
    "                   asm, basic, cpp, pascal or any name --languages lists;\n"
    "                   auto (default) takes it from the extension through\n"
    "                   the file-type categories (asm, basic, cpp, pascal),\n"
    "                   else from the file's name or its \"#!\" first line\n"
    "  --brace          C/C++ lines that end in a brace count as other\n"
    "  --label          assembly lines that hold only a label are not counted\n"
    "  --data-area      assembly data-area directives count as other\n"
    "  --dialect=D      assembly dialect: 0 or 68x00 (default), 1 or 80x86,\n"
    "                   2 or H8\n"
    "  --settings=FILE  read the file-type categories from FILE; without it\n"
    "                   from kvo.ini beside kvocount when there is one, else\n"
    "                   the defaults\n"
    "\n"
    "Trees:\n"
    "  --all            list the files of no language found in directories too\n"
    "                   (a file named as a PATH is always listed)\n"
    "  --exclude=GLOB   skip what matches GLOB (repeatable): a GLOB without \"/\"\n"
    "                   is matched against each file and directory name, one\n"
    "                   with \"/\" against the whole path\n"
    "  --no-ignore      count the files that git ignores too\n"
    "  --follow-links   walk symbolic links to directories (each directory once)\n"
    "\n"
    "Entries whose names begin with \".\" are skipped unless named as a PATH;\n"
    "only regular files (or links to them) are read, and a file reached twice\n"
    "is counted once.\n"
    "\n"
    "Output:\n"
    "  --format=FORMAT  what to write:\n" +
    FormatHelp() +
    "  --summary        totals per language with their file counts: after the\n"
    "                   report, or instead of the files in json and csv\n"
    "  --by-dir=DEPTH   totals per directory: the first DEPTH directory names of\n"
    "                   each path as written (\".\" for a file with none)\n"
    "  --csv-encoding=E utf-8 (default), utf-8-bom, or shift_jis for spreadsheets\n"
    "                   that want it; a name Shift_JIS cannot hold is an error\n"
    "  --output=FILE    write to FILE (replaced whole) instead of standard output\n"
    "  --sort=KEY       path (byte order), or total, executable, comment or\n"
    "                   other (largest first, then by path); without it the\n"
    "                   PATHs stay in the order given, each tree by path\n"
    "\n"
    "Languages:\n"
    "  --languages      list every language, one a line: its --lang NAME, its\n"
    "                   name, extensions, file names, \"#!\" programs and\n"
    "                   comment forms (--format=json: an array of objects)\n"
    "\n"
    "Comparing:\n"
    "  --diff           compare two versions: kvocount --diff OLD NEW [PATH...].\n"
    "                   OLD and NEW are two files, two directories, or two\n"
    "                   revisions of the git repository around the current\n"
    "                   directory (WORKTREE is the work tree with its\n"
    "                   uncommitted changes), read without a checkout; PATHs\n"
    "                   narrow the comparison. Files pair by path; renames git\n"
    "                   finds (and, for directories, files of the same or\n"
    "                   nearly the same content) pair as one file. Each side is\n"
    "                   counted in its own language and encoding, empty lines\n"
    "                   left out; the lines of a replaced block pair one for\n"
    "                   one as changed, the rest are added or removed, each as\n"
    "                   executable, comment or other (removed lines by the old\n"
    "                   side's class, the others by the new side's); the rest\n"
    "                   are unchanged. Where the line diff would take too long,\n"
    "                   what is left is compared as replaced blocks, and said so\n"
    "  --exact          blanks and line ends count (otherwise a change in them\n"
    "                   alone leaves a line unchanged)\n"
    "  --by-author      totals per author over the commits from OLD to NEW,\n"
    "                   each compared with its first parent (.mailmap applied).\n"
    "                   They add up to the comparison's totals when no line was\n"
    "                   changed twice; a line changed in two commits counts in\n"
    "                   both, and one added and removed again in the range\n"
    "                   counts in the commits but not in the comparison\n"
    "  --all-parents    the commits of merged branches too (merge commits\n"
    "                   themselves are left out: their lines are those merged)\n"
    "\n"
    "Running:\n"
    "  --jobs=N         count N files at a time (default: one per processor);\n"
    "                   the output is the same for any N\n"
    "  --no-progress    no progress line (it is shown only when standard error\n"
    "                   is a terminal, CI is not set, and the run takes more\n"
    "                   than half a second)\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "  --               end of the options (for paths that begin with \"-\")\n"
    "\n"
    "Exit status: 0 all files counted, 1 a file or directory could not be read\n"
    "or a PATH does not exist (the output is complete otherwise), 2 usage error.\n";

namespace {

// False for a name that is no language; "auto" leaves language empty.
bool ParseLanguage(std::string_view v, std::optional<LanguageCode>& language) {
    // The reset lets a later --lang=auto undo an earlier --lang=cpp.
    if (v == "auto") {
        language.reset();
        return true;
    }
    const std::optional<LanguageCode> code = LanguageOfName(v);
    if (code) language = code;
    return code.has_value();
}

// The index of the row is the dialect number given to DirectiveTable, so the rows must keep this
// order and the 3 in the loop must match their count. The digit is compared exactly and the name
// without regard to case: "h8" gives 2.
std::optional<int> ParseDialect(std::string_view v) {
    static constexpr std::string_view names[][2] = {{"0", "68x00"}, {"1", "80x86"}, {"2", "H8"}};
    for (int i = 0; i < 3; ++i) {
        if (v == names[i][0] || EqualsNoCase(v, names[i][1])) return i;
    }
    return std::nullopt;
}

// RowOrder::Given has no name here. It stands for a missing --sort, and MismatchOf relies on that.
std::optional<RowOrder> ParseOrder(std::string_view v) {
    static constexpr std::pair<std::string_view, RowOrder> names[] = {
        {"path", RowOrder::Path},
        {"total", RowOrder::Total},
        {"executable", RowOrder::Executable},
        {"comment", RowOrder::Comment},
        {"other", RowOrder::Other}};
    for (const auto& [name, order] : names) {
        if (v == name) return order;
    }
    return std::nullopt;
}

// A number from 1 to most, or nothing.
std::optional<int> ParseCount(std::string_view v, int most) {
    int n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The end check refuses trailing text: "12x" reads as 12 but stops before the "x". Empty text,
    // a leading "+" and a number too large for int come back as errors, while "-3" parses and then
    // falls below 1. Leading zeros are accepted, so "007" is 7.
    if (error != std::errc() || end != v.data() + v.size() || n < 1 || n > most)
        return std::nullopt;
    return n;
}

// The fault of options that do not go together, or nothing.
std::optional<std::string> MismatchOf(const TCommandLine& cl) {
    // RunDiff reads the first two paths without a check of its own, so it depends on this one.
    if (cl.Diff && cl.Paths.size() < 2) return "--diff needs OLD and NEW";
    if (!cl.Diff && (cl.Exact || cl.ByAuthor)) return "--exact and --by-author need --diff";
    // Together with the check before it, this makes --all-parents need --diff as well.
    if (cl.AllParents && !cl.ByAuthor) return "--all-parents needs --by-author";
    // Given passes because it only means that --sort was absent.
    if (cl.Diff && cl.Order != RowOrder::Given && cl.Order != RowOrder::Path)
        return "--diff rows are in path order: --sort is path only";
    if (cl.Format->Workbook && !cl.Output)
        return "--format=" + std::string(cl.Format->Name) + " needs --output=FILE";
    // EncodingGiven tells a written --csv-encoding=utf-8 from the default of the same value, so
    // the option is refused with json even where it would change nothing.
    if (cl.EncodingGiven && cl.Format->Name != "csv") return "--csv-encoding needs --format=csv";
    return std::nullopt;
}

// The usage line's form of an option that takes a value, for one given
// without it: "--format=report|json|csv" for "--format".
std::optional<std::string> ValueForm(std::string_view option) {
    // The "[" and "=" make the match cover the whole name: "--by" finds nothing, although
    // "[--by-dir=" and "[--by-author" are in the text.
    const std::string opening = "[" + std::string(option) + "=";
    const std::size_t at = UsageLine.find(opening);
    if (at == std::string::npos) return std::nullopt;
    // Leaves out the "[" in front and stops before the "]": for "--jobs" the match is "[--jobs=N]"
    // and the result "--jobs=N".
    return UsageLine.substr(at + 1, UsageLine.find(']', at) - at - 1);
}

// Why an argument that looks like an option is none.
std::string UnknownOption(std::string_view a) {
    if (a == "-h") return "unknown option -h (help is --help)";
    // An option such as "--jobs" ends up here when its "=" is missing, because ParseCommandLine
    // looks for the prefix "--jobs=".
    if (const auto form = ValueForm(a))
        return std::string(a) + " takes its value after \"=\": " + *form;
    return "unknown option " + std::string(a);
}

// The value of "--name=value" when a starts with prefix "--name=".
std::optional<std::string_view> ValueOf(std::string_view a, std::string_view prefix) {
    if (!a.starts_with(prefix)) return std::nullopt;
    // An empty value, as in "--output=", comes back as an empty view and not as nothing, so the
    // caller can report it in its own words. The view points into the argument, so a value that
    // outlives the arguments must be copied.
    return a.substr(prefix.size());
}

} // namespace

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine cl;
    // Kept aside until the loop ends, so that the table is looked up once, for the last dialect
    // given or for 0 when there was none.
    int dialect = 0;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const std::string_view a = arg;
        // An empty argument and a lone "-" are paths, while a longer one with a single dash, such
        // as "-x", is refused. Once "--" has been seen, even "--brace" is a path.
        if (optionsEnded || a.size() < 2 || !a.starts_with("--")) {
            if (!optionsEnded && a.size() > 1 && a.front() == '-')
                return {std::nullopt, UnknownOption(a)};
            cl.Paths.push_back(arg);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--brace") {
            cl.Options.Brace = true;
        } else if (a == "--label") {
            cl.Options.Label = true;
        } else if (a == "--data-area") {
            cl.Options.DataArea = true;
        } else if (a == "--summary") {
            cl.Summary = true;
        } else if (a == "--languages") {
            cl.ListLanguages = true;
        } else if (a == "--all") {
            cl.All = true;
        } else if (a == "--follow-links") {
            cl.FollowLinks = true;
        } else if (a == "--no-ignore") {
            cl.NoIgnore = true;
        } else if (a == "--no-progress") {
            cl.NoProgress = true;
        } else if (a == "--diff") {
            cl.Diff = true;
        } else if (a == "--exact") {
            cl.Exact = true;
        } else if (a == "--by-author") {
            cl.ByAuthor = true;
        } else if (a == "--all-parents") {
            cl.AllParents = true;
        } else if (a == "--help") {
            cl.Help = true;
        } else if (a == "--version") {
            cl.Version = true;
        } else if (auto v = ValueOf(a, "--lang=")) {
            if (!ParseLanguage(*v, cl.Language))
                return {std::nullopt, "unknown language in " + arg};
        } else if (auto v = ValueOf(a, "--dialect=")) {
            auto d = ParseDialect(*v);
            if (!d) return {std::nullopt, "unknown dialect in " + arg};
            dialect = *d;
        } else if (auto v = ValueOf(a, "--format=")) {
            const TOutputFormat* f = FormatNamed(*v);
            if (!f) return {std::nullopt, "unknown format in " + arg};
            cl.Format = f;
        } else if (auto v = ValueOf(a, "--sort=")) {
            auto o = ParseOrder(*v);
            if (!o) return {std::nullopt, "unknown sort key in " + arg};
            cl.Order = *o;
        } else if (auto v = ValueOf(a, "--jobs=")) {
            auto j = ParseCount(*v, MaxJobs);
            // The 1024 is written out in the message and must follow MaxJobs, as the 1000 of
            // --by-dir must follow MaxDirectoryDepth.
            if (!j) return {std::nullopt, "--jobs needs a number from 1 to 1024, not " + arg};
            cl.Jobs = *j;
        } else if (auto v = ValueOf(a, "--by-dir=")) {
            cl.ByDir = ParseCount(*v, MaxDirectoryDepth);
            if (!cl.ByDir)
                return {std::nullopt, "--by-dir needs a depth from 1 to 1000, not " + arg};
        } else if (auto v = ValueOf(a, "--csv-encoding=")) {
            const std::optional<CsvEncoding> e = CsvEncodingNamed(*v);
            if (!e) return {std::nullopt, "unknown encoding in " + arg};
            cl.Encoding = *e;
            // Set even when the value equals the default, for the check in MismatchOf.
            cl.EncodingGiven = true;
        } else if (auto v = ValueOf(a, "--output=")) {
            if (v->empty()) return {std::nullopt, "no file in " + arg};
            cl.Output = std::string(*v);
        } else if (auto v = ValueOf(a, "--exclude=")) {
            if (v->empty()) return {std::nullopt, "empty pattern in " + arg};
            // Patterns add up, whereas a repeated --output or --settings replaces the value before
            // it.
            cl.Excludes.emplace_back(*v);
        } else if (auto v = ValueOf(a, "--settings=")) {
            if (v->empty()) return {std::nullopt, "no file in " + arg};
            cl.Settings = std::string(*v);
        } else {
            return {std::nullopt, UnknownOption(a)};
        }
    }
    // Done without condition, so the options carry a directive table even when no --dialect was
    // given.
    cl.Options.Directives = DirectiveTable(dialect);
    // The default format is the first of OutputFormats(), so a plain --languages is accepted only
    // while that one is named "report" or "json".
    if (cl.ListLanguages && cl.Format->Name != "report" && cl.Format->Name != "json")
        return {std::nullopt, "--languages lists as a report or as json"};
    if (!cl.Help && !cl.Version && !cl.ListLanguages && cl.Paths.empty())
        return {std::nullopt, "no PATH given"};
    // The combinations do not matter to a run that compares and counts nothing, so "--help
    // --exact" is accepted. An unknown option beside --help has already been refused in the loop.
    if (!cl.Help && !cl.Version && !cl.ListLanguages) {
        if (std::optional<std::string> fault = MismatchOf(cl)) return {std::nullopt, *fault};
    }
    return {std::move(cl), {}};
}
