#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "count/CountOptions.h"

enum class OutputFormat { Report, Json };

// What kvocount was asked to do.
struct TCommandLine {
    std::optional<int16_t> Language; // nothing: by extension
    TCountOptions Options;
    OutputFormat Format = OutputFormat::Report;
    bool Help = false;
    bool Version = false;
    std::vector<std::string> Paths;
};

struct TParsedCommandLine {
    std::optional<TCommandLine> CommandLine;
    std::string Error; // the usage fault when CommandLine is empty
};

// Parses the arguments after the program name. "--" ends the options.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const UsageLine;
extern const char* const HelpText;
