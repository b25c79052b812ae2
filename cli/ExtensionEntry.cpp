#include "cli/DiffCommand.h"
#include "cli/Extension.h"
#include "cli/WorkbookBytes.h"

// The one symbol the module shows; everything else in it is its own.
extern "C" __attribute__((visibility("default")))
const TExtension KvoExtension{&TGitWorkTree::Holding, &TGitWorkTree::At, &RunDiff, &WorkbookBytes};
