/*
 * Splits a space-separated list into words lazily, without copying: the iterator holds the unread
 * tail and the current word, and both are views into the caller's characters, which must outlive
 * them. Contains walks the same iterators and compares whole words.
 */
#pragma once

#include <string_view>

// The words of a list of words separated by single spaces, as the language
// table writes its lists: for (std::string_view w : TWordList(list)).
class TWordList {
public:
    explicit constexpr TWordList(std::string_view list) : list_(list) {}

    class TIterator {
    public:
        constexpr TIterator(std::string_view rest) : rest_(rest) { Take(); }
        constexpr std::string_view operator*() const { return word_; }
        constexpr TIterator& operator++() {
            Take();
            return *this;
        }
        // The data pointer tells the last word from the end, since the tail is already empty at
        // both.
        constexpr bool operator==(const TIterator& other) const {
            return word_.data() == other.word_.data() && word_.size() == other.word_.size() &&
                   rest_.size() == other.rest_.size();
        }

    private:
        // Runs of spaces are skipped, so no empty word comes before the end. "ab  c" gives "ab"
        // with tail "  c", then "c" with an empty tail.
        constexpr void Take() {
            while (!rest_.empty() && rest_.front() == ' ')
                rest_.remove_prefix(1);
            const std::size_t space = rest_.find(' ');
            word_ = rest_.substr(0, space);
            rest_.remove_prefix(word_.size());
        }
        std::string_view rest_;
        std::string_view word_;
    };

    constexpr TIterator begin() const { return TIterator(list_); }
    constexpr TIterator end() const { return TIterator(list_.substr(list_.size())); }

    constexpr bool Contains(std::string_view word) const {
        for (std::string_view w : *this) {
            if (w == word) return true;
        }
        return false;
    }

private:
    std::string_view list_;
};
