/*
 * Opens the module at most once per process and keeps either its entry points or the reason it
 * failed; a failure is not tried again. LoadedExtension and ExtensionFailure share that one
 * result, and whichever is called first does the opening.
 */
#include "cli/ExtensionLoader.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>

#include "platform/system/ModuleFileName.h"

namespace {

struct TLoaded {
    const TExtension* Entries = nullptr;
    std::string Failure;
};

// Kept apart from TLoaded so that ExtensionFailed can ask without opening the module.
std::atomic<bool> Failed{false};

// What dlerror says, without the path it begins with.
std::string Reason(const std::string& path) {
    const char* error = ::dlerror();
    std::string reason = error ? error : "cannot be opened";
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    return reason;
}

TLoaded Open() {
    TLoaded loaded;
    const std::string program = GetModuleFileName();
    if (program.empty()) {
        loaded.Failure = std::string(KVO_EXTENSION_PATH) +
                         ": cannot be found: the running program's path is unknown";
    } else {
        // The program's own path has its links resolved, so ".." is its
        // directory's parent.
        const std::string path = (std::filesystem::path(program).parent_path() / KVO_EXTENSION_PATH)
                                     .lexically_normal()
                                     .string();
        // The handle is never closed, since the entry points stay in use until the program ends.
        void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module)
            loaded.Entries = static_cast<const TExtension*>(::dlsym(module, ExtensionSymbol));
        // Covers both a module that does not open and one without the symbol; dlerror tells of the
        // latest failure, so it is read before any other dl call.
        if (!loaded.Entries) loaded.Failure = path + ": " + Reason(path);
    }
    Failed = !loaded.Entries;
    return loaded;
}

const TLoaded& Loaded() {
    static const TLoaded loaded = Open();
    return loaded;
}

} // namespace

const TExtension* LoadedExtension() {
    return Loaded().Entries;
}

const std::string& ExtensionFailure() {
    return Loaded().Failure;
}

bool ExtensionFailed() {
    return Failed;
}
