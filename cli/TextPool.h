#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Texts kept side by side in large blocks, each copied in once and never
// moved: a view of one stays good as long as the pool, also when the pool is
// moved or takes in another pool's blocks. Saves the allocation and the
// bookkeeping of a string per text where there are many short ones.
class TTextPool {
public:
    std::string_view Add(std::string_view text);

    // Takes over other's blocks, and with them the texts of its views.
    void Take(TTextPool&& other);

private:
    static constexpr std::size_t BlockBytes = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
};
