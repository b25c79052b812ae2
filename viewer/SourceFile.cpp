#include "viewer/SourceFile.h"

#include "count/SourceFile.h"
#include "text/TextMode.h"

std::optional<TSourceText> ReadSourceFile(const std::string& fileName, std::size_t maxBytes) {
    TSourceText text;
    auto consume = [&](std::string_view block) {
        bool ended = false;
        if (!AppendWithoutCr(text.bytes, BeforeCtrlZ(block, ended), maxBytes)) {
            text.more = true;
            return false;
        }
        return !ended;
    };
    // A read error part-way ends the text like the end of the file; a file
    // that cannot be opened, or is no regular file, gives nothing.
    if (ReadFileBlocks(fileName, consume) && text.bytes.empty()) return std::nullopt;
    return text;
}
