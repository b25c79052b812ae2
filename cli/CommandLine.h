#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/CsvEncoding.h"
#include "cli/OutputFormat.h"
#include "count/engine/CountOptions.h"

// Default: the paths in the order given, the files of each directory in byte
// order of their paths. The count orders put the largest first.
enum class RowOrder { Given, Path, Total, Executable, Comment, Other };

// What kvocount was asked to do.
struct TCommandLine {
    std::optional<LanguageCode> Language; // nothing: by the file's name or first line
    TCountOptions Options;
    const TOutputFormat* Format = &OutputFormats().front();
    RowOrder Order = RowOrder::Given;
    bool Summary = false;
    std::optional<int> ByDir; // totals per directory at this depth
    // --diff OLD NEW [PATH...]: the first two paths are the versions compared.
    bool Diff = false;
    bool Exact = false;      // blanks and line ends count in comparing lines
    bool ByAuthor = false;   // totals per author over the commits between the versions
    bool AllParents = false; // the commits of merged branches too
    CsvEncoding Encoding = CsvEncoding::Utf8;
    bool EncodingGiven = false;
    std::optional<std::string> Output; // the file to write instead of standard output
    bool All = false;                  // files of no language found in a tree are rows too
    bool FollowLinks = false;          // links to directories are walked
    bool NoIgnore = false;             // files that git ignores are counted too
    bool NoProgress = false;
    std::vector<std::string> Excludes;   // shell patterns
    std::optional<std::string> Settings; // the settings file to take the categories from
    std::optional<int> Jobs;             // nothing: one per processor
    bool Help = false;
    bool Version = false;
    bool ListLanguages = false; // --languages: the table, not a count
    std::vector<std::string> Paths;
};

struct TParsedCommandLine {
    std::optional<TCommandLine> CommandLine;
    std::string Error; // the usage fault when CommandLine is empty
};

// The most counting threads --jobs accepts, and the deepest --by-dir.
constexpr int MaxJobs = 1024;
constexpr int MaxDirectoryDepth = 1000;

// Parses the arguments after the program name. "--" ends the options.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const std::string UsageLine;
extern const std::string HelpText;
