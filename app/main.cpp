// kvo, the desktop program. Only the number of arguments matters (none: the
// three-dimensional look), except for --version, which prints the program's
// name and version and ends.
#include <cstdio>
#include <cstring>

#include "app/kvoApp.h"
#include "resources/AboutDialog.h"
#include "resources/VersionInfo.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const std::string_view name = VersionString("FileDescription");
        std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), AboutVersionText);
        return 0;
    }
    TApplication::SetCommandLine(argc, argv);
    kvoApp app(argc);
    return app.Run();
}
