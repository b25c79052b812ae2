#pragma once

#include <span>
#include <string>

#include "cli/CommandLine.h"
#include "cli/GitWorkTree.h"
#include "cli/WorkbookSheets.h"

// The entry points of kvocount-ext.so, the module that holds what calls
// libgit2 and libxlsxwriter: loading those libraries and theirs takes longer
// than most whole counts, so kvocount opens the module only when a run needs
// it (ExtensionLoader). Both are built at once from the same sources, so the
// entry points take and give the program's own types.
struct TExtension {
    // TGitWorkTree::Holding and TGitWorkTree::At.
    TGitWorkTree::TFound (*WorkTreeHolding)(const std::string& dir);
    TGitWorkTree::TFound (*WorkTreeAt)(const std::string& dir);
    // RunDiff: the whole of kvocount --diff, its exit status.
    int (*RunDiff)(const TCommandLine& cl);
    // WorkbookBytes; throws std::runtime_error as it does.
    std::string (*WorkbookBytes)(std::span<const TSheet> sheets, const std::string& title);
};

// The name of the module's one TExtension.
inline constexpr const char* ExtensionSymbol = "KvoExtension";
