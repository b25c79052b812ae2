#include "cli/CommandLine.h"

#include <string_view>
#include <utility>

#include "cli/PathLanguage.h"
#include "count/LanguageCode.h"
#include "text/AsciiCase.h"

const char* const UsageLine =
    "usage: kvocount [--lang=auto|asm|basic|cpp|pascal] [--brace] [--label] [--data-area]\n"
    "                [--dialect=0|1|2|68x00|80x86|H8] [--format=report|json] [--help]\n"
    "                [--version] PATH...\n";

const char* const HelpText =
    "Counts the executable, comment and other lines of source files.\n"
    "\n"
    "  --lang=LANG      language of every file that is not a program file:\n"
    "                   asm, basic, cpp or pascal; auto (default) takes it\n"
    "                   from the extension\n"
    "  --brace          C/C++ lines that end in a brace count as other\n"
    "  --label          assembly lines that hold only a label are not counted\n"
    "  --data-area      assembly data-area directives count as other\n"
    "  --dialect=D      assembly dialect: 0 or 68x00 (default), 1 or 80x86,\n"
    "                   2 or H8\n"
    "  --format=FORMAT  report (default) or json\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 all files counted, 1 a file could not be read, 2 usage error.\n";

namespace {

// False for a name that is no language; "auto" leaves language empty.
bool ParseLanguage(std::string_view v, std::optional<int16_t>& language) {
    if (v == "auto") {
        language.reset();
        return true;
    }
    const std::optional<int16_t> code = LanguageOfName(v);
    if (code) language = code;
    return code.has_value();
}

std::optional<int> ParseDialect(std::string_view v) {
    static constexpr std::string_view names[][2] = {{"0", "68x00"}, {"1", "80x86"}, {"2", "H8"}};
    for (int i = 0; i < 3; ++i) {
        if (v == names[i][0] || EqualsNoCase(v, names[i][1])) return i;
    }
    return std::nullopt;
}

} // namespace

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine cl;
    int dialect = 0;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const std::string_view a = arg;
        if (optionsEnded || a.size() < 2 || !a.starts_with("--")) {
            if (!optionsEnded && a.size() > 1 && a.front() == '-')
                return {std::nullopt, "unknown option " + arg};
            cl.Paths.push_back(arg);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--brace") {
            cl.Options.Brace = true;
        } else if (a == "--label") {
            cl.Options.Label = true;
        } else if (a == "--data-area") {
            cl.Options.DataArea = true;
        } else if (a == "--help") {
            cl.Help = true;
        } else if (a == "--version") {
            cl.Version = true;
        } else if (a.starts_with("--lang=")) {
            if (!ParseLanguage(a.substr(7), cl.Language))
                return {std::nullopt, "unknown language in " + arg};
        } else if (a.starts_with("--dialect=")) {
            auto d = ParseDialect(a.substr(10));
            if (!d) return {std::nullopt, "unknown dialect in " + arg};
            dialect = *d;
        } else if (a == "--format=report") {
            cl.Format = OutputFormat::Report;
        } else if (a == "--format=json") {
            cl.Format = OutputFormat::Json;
        } else if (a.starts_with("--format=")) {
            return {std::nullopt, "unknown format in " + arg};
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
    }
    cl.Options.Directives = DirectiveTable(dialect);
    if (!cl.Help && !cl.Version && cl.Paths.empty()) return {std::nullopt, "no PATH given"};
    return {std::move(cl), {}};
}
