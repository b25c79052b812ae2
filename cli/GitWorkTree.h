#pragma once

#include <memory>
#include <optional>
#include <string>

// The ignore rules of one git work tree, as git itself applies them: a path
// that matches them is ignored unless git tracks it. Paths are relative to the
// work tree's top, with "/" between their parts.
//
// kvocount itself links no libgit2: its Holding and At ask the module
// kvocount-ext.so (ExtensionCalls), which makes the work tree, and calls to
// it run the module's code.
class TGitWorkTree {
public:
    TGitWorkTree() = default;
    virtual ~TGitWorkTree() = default;
    TGitWorkTree(const TGitWorkTree&) = delete;
    TGitWorkTree& operator=(const TGitWorkTree&) = delete;

    struct TFound {
        std::unique_ptr<TGitWorkTree> WorkTree; // nothing outside a work tree
        std::string Relative;                   // dir below the top: "" or "src/lib/"
        std::string Error;                      // why a repository found could not be used
    };

    // The work tree that holds the directory dir, looking upwards from it.
    // Its rules come with it only when every file libgit2 reads for them is
    // fit to be read, the .gitignore of each directory from the top down to
    // dir too; files that are unfit are named relative to the top.
    static TFound Holding(const std::string& dir);

    // The work tree whose top is dir (which holds a ".git"), as Holding.
    static TFound At(const std::string& dir);

    virtual bool IgnoresFile(const std::string& path) const = 0;
    // A directory that is ignored and holds no tracked file is skipped whole.
    virtual bool IgnoresDirectory(const std::string& path) const = 0;
};
