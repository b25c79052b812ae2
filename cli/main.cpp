#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CountCommand.h"
#include "cli/DiffCommand.h"
#include "cli/ExitStatus.h"
#include "cli/StandardStreams.h"
#include "version/Version.h"

int main(int argc, char** argv) {
    const TParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.CommandLine) {
        TellUsage(parsed.Error);
        std::fputs(UsageLine.c_str(), stderr);
        return ExitUsage;
    }
    const TCommandLine& cl = *parsed.CommandLine;
    if (cl.Help) {
        std::fputs(UsageLine.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fputs(HelpText.c_str(), stdout);
        return ExitOk;
    }
    if (cl.Version) {
        std::printf("kvocount %s\n", KVO_VERSION);
        return ExitOk;
    }

    return cl.Diff ? RunDiff(cl) : RunCount(cl);
}
