#include "viewer/SourceText.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "base/SourceFile.h"
#include "text/TextMode.h"

TSourceRead ReadSourceFile(const std::string& fileName, std::size_t maxBytes) {
    TSourceText text;
    std::size_t fileBytesLeft =
        maxBytes > std::numeric_limits<std::size_t>::max() / FileBytesPerKeptByte
            ? std::numeric_limits<std::size_t>::max()
            : FileBytesPerKeptByte * maxBytes;
    auto consume = [&](std::string_view block) {
        const bool beyond = block.size() > fileBytesLeft;
        block = block.substr(0, std::min(block.size(), fileBytesLeft));
        fileBytesLeft -= block.size();
        bool ended = false;
        if (!AppendWithoutCr(text.bytes, BeforeCtrlZ(block, ended), maxBytes) ||
            (beyond && !ended)) {
            text.more = true;
            return false;
        }
        return !ended;
    };
    // A read error part-way ends the text like the end of the file; a file
    // that cannot be opened, or is no regular file, gives nothing.
    std::optional<std::string> failure = ReadFileBlocks(fileName, consume);
    if (failure && text.bytes.empty()) return {std::nullopt, std::move(*failure)};
    return {std::move(text), {}};
}
