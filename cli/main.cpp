#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CountCommand.h"
#include "cli/DiffCommand.h"
#include "cli/ExitStatus.h"
#include "cli/ExtensionLoader.h"
#include "cli/LanguagesCommand.h"
#include "cli/StandardStreams.h"
#include "version/Version.h"

namespace {

int Run(int argc, char** argv) {
    const TParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.CommandLine) {
        TellUsage(parsed.Error);
        std::fputs(UsageLine.c_str(), stderr);
        return ExitUsage;
    }
    const TCommandLine& cl = *parsed.CommandLine;
    // Help or version text that never reached its reader fails as counts do.
    if (cl.Help) return WriteStandardOutput(UsageLine + "\n" + HelpText) ? ExitOk : ExitUnreadable;
    if (cl.Version)
        return WriteStandardOutput(std::string("kvocount ") + KVO_VERSION + "\n") ? ExitOk
                                                                                  : ExitUnreadable;

    if (cl.ListLanguages) return ListLanguages(cl);
    const int status = cl.Diff ? RunDiff(cl) : RunCount(cl);
    // A work tree's ignore rules the module was needed for were not applied:
    // told where, and the counts are not what was asked for.
    return ExtensionFailed() && status == ExitOk ? ExitUnreadable : status;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Short of memory anywhere else than in counting one file (which is
        // that file's failure): what was counted is not all there is, so no
        // more is written but this.
        std::fprintf(stderr, "kvocount: %s\n", std::strerror(ENOMEM));
        return ExitUnreadable;
    }
}
