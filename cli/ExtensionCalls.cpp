// kvocount's own definitions of what the module holds (the module and the
// tests link the real ones, which call libgit2 and libxlsxwriter): each opens
// the module and calls its entry point.
#include <stdexcept>

#include "cli/DiffCommand.h"
#include "cli/ExitStatus.h"
#include "cli/ExtensionLoader.h"
#include "cli/GitTop.h"
#include "cli/GitWorkTree.h"
#include "cli/StandardStreams.h"
#include "cli/WorkbookBytes.h"

namespace {

TGitWorkTree::TFound NotOpened() {
    TGitWorkTree::TFound found;
    found.Error = ExtensionFailure();
    return found;
}

} // namespace

TGitWorkTree::TFound TGitWorkTree::Holding(const std::string& dir) {
    // Outside every work tree there are no rules to read: nothing is loaded.
    const std::optional<std::string> absolute = RealPath(dir);
    if (!absolute || !GitTopAbove(*absolute)) return {};
    const TExtension* extension = LoadedExtension();
    return extension ? extension->WorkTreeHolding(dir) : NotOpened();
}

TGitWorkTree::TFound TGitWorkTree::At(const std::string& dir) {
    const TExtension* extension = LoadedExtension();
    return extension ? extension->WorkTreeAt(dir) : NotOpened();
}

int RunDiff(const TCommandLine& cl) {
    const TExtension* extension = LoadedExtension();
    if (!extension) {
        TellUsage(ExtensionFailure());
        return ExitUnreadable;
    }
    return extension->RunDiff(cl);
}

std::string WorkbookBytes(std::span<const TSheet> sheets, const std::string& title) {
    const TExtension* extension = LoadedExtension();
    if (!extension) throw std::runtime_error(ExtensionFailure());
    return extension->WorkbookBytes(sheets, title);
}
