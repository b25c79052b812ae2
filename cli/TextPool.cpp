#include "cli/TextPool.h"

#include <cstring>
#include <iterator>

std::string_view TTextPool::Add(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_) {
        // A text longer than a quarter block gets a block of its own, so
        // little of a block is ever left unused.
        if (text.size() > BlockBytes / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
            std::memcpy(blocks_.back().get(), text.data(), text.size());
            return {blocks_.back().get(), text.size()};
        }
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(BlockBytes));
        free_ = blocks_.back().get();
        room_ = BlockBytes;
    }
    char* const at = free_;
    std::memcpy(at, text.data(), text.size());
    free_ += text.size();
    room_ -= text.size();
    return {at, text.size()};
}

void TTextPool::Take(TTextPool&& other) {
    blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                   std::make_move_iterator(other.blocks_.end()));
    other.blocks_.clear();
    other.free_ = nullptr;
    other.room_ = 0;
}
