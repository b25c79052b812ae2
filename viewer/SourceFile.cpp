#include "viewer/SourceFile.h"

#include "count/SourceFile.h"

namespace {

constexpr char CtrlZ = 26;

} // namespace

std::optional<TSourceText> ReadSourceFile(const std::string& fileName, std::size_t maxBytes) {
    TSourceText text;
    auto consume = [&](std::string_view block) {
        for (char c : block) {
            if (c == CtrlZ) return false;
            if (c == '\r') continue;
            if (text.bytes.size() == maxBytes) {
                text.more = true;
                return false;
            }
            text.bytes.push_back(c);
        }
        return true;
    };
    // A read error part-way ends the text like the end of the file; a file
    // that cannot be opened, or is no regular file, gives nothing.
    if (ReadFileBlocks(fileName, consume) && text.bytes.empty()) return std::nullopt;
    return text;
}
