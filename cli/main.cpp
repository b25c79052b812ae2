#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/JsonReport.h"
#include "cli/PathLanguage.h"
#include "count/CountLanguage.h"
#include "count/CountRun.h"
#include "count/LanguageCode.h"
#include "count/Report.h"
#include "version/Version.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUnreadable = 1;
constexpr int ExitUsage = 2;

std::vector<TExecRow> RowsOf(const TCommandLine& cl) {
    std::vector<TExecRow> rows;
    rows.reserve(cl.Paths.size());
    for (const std::string& path : cl.Paths) {
        TExecRow row;
        row.Name = path;
        row.FileName = path;
        row.Code = CountedLanguage(LanguageOfPath(path), cl.Language);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    const TParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.CommandLine) {
        std::fprintf(stderr, "kvocount: %s\n%s", parsed.Error.c_str(), UsageLine);
        return ExitUsage;
    }
    const TCommandLine& cl = *parsed.CommandLine;
    if (cl.Help) {
        std::fputs(UsageLine, stdout);
        std::fputs("\n", stdout);
        std::fputs(HelpText, stdout);
        return ExitOk;
    }
    if (cl.Version) {
        std::printf("kvocount %s\n", KVO_VERSION);
        return ExitOk;
    }

    std::vector<TExecRow> rows = RowsOf(cl);
    int status = ExitOk;
    const TLineCounts totals =
        CountRows(rows, cl.Options, [&](std::size_t index, const TLineCounts&) {
            const TExecRow& row = rows[index];
            if (!row.Error) return;
            std::fprintf(stderr, "kvocount: %s: %s\n", row.Name.c_str(), row.Error->c_str());
            status = ExitUnreadable;
        });
    const std::string out =
        cl.Format == OutputFormat::Json ? JsonReport(rows, totals) : ReportText(rows, totals);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // Counts that never reached their reader are a failure to tell of.
        std::fprintf(stderr, "kvocount: standard output: %s\n", std::strerror(errno));
        return ExitUnreadable;
    }
    return status;
}
