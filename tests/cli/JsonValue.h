/*
 * Parses a JSON text into a tree of TJson values, so that tests can look up output by key and
 * index. ParseJson runs a recursive descent reader over a view of the text: Value handles one
 * value and calls itself for members and items, and Document makes sure nothing follows. A syntax
 * error travels up as an empty optional. The tree copies its strings, so it may outlive the text.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Just enough of a JSON reader to check kvocount's output: objects, arrays,
// strings (with escapes, \u below U+0800 only), integers, null, true, false.
// ParseJson refuses anything malformed or trailing.
struct TJson {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    int64_t number = 0;
    std::string text;
    std::vector<TJson> items;
    std::map<std::string, TJson> members;

    // A missing key, or a value that is no object, gives a shared null value, so lookups can be
    // chained without checks. IsNull therefore cannot tell an absent member from one written as
    // null.
    const TJson& operator[](const std::string& key) const {
        static const TJson none;
        auto it = members.find(key);
        return it == members.end() ? none : it->second;
    }
    bool IsNull() const { return kind == Kind::Null; }
};

namespace json_detail {

class TReader {
public:
    explicit TReader(std::string_view s) : s_(s) {}

    std::optional<TJson> Document() {
        auto v = Value();
        Blank();
        // Trailing blanks are skipped first, so a final newline is accepted but a second value is
        // not.
        if (!v || p_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void Blank() {
        while (p_ < s_.size() &&
               (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\t' || s_[p_] == '\r'))
            ++p_;
    }
    // Skips blanks first, and moves past c only on a match, so a caller can try another character
    // after a failure.
    bool Eat(char c) {
        Blank();
        if (p_ < s_.size() && s_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // Compares without skipping blanks; Value has already done so. On a mismatch the position
    // stays, so the next word can be tried.
    bool Word(std::string_view w) {
        if (s_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    std::optional<std::string> String() {
        if (!Eat('"')) return std::nullopt;
        std::string out;
        while (p_ < s_.size()) {
            const char c = s_[p_++];
            if (c == '"') return out;
            // JSON requires control characters to be escaped, so a raw one means the writer failed
            // to do it. Bytes from 0x80 up are copied unchecked.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p_ >= s_.size()) return std::nullopt;
            const char e = s_[p_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (p_ + 4 > s_.size()) return std::nullopt;
                const unsigned cp = std::stoul(std::string(s_.substr(p_, 4)), nullptr, 16);
                p_ += 4;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    return std::nullopt;
                }
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    std::optional<TJson> Value() {
        Blank();
        if (p_ >= s_.size()) return std::nullopt;
        TJson v;
        const char c = s_[p_];
        if (c == '{') {
            ++p_;
            v.kind = TJson::Kind::Object;
            // The empty object is settled before the loop, so inside it a key must follow each
            // comma and a trailing comma is refused.
            if (Eat('}')) return v;
            do {
                auto key = String();
                if (!key || !Eat(':')) return std::nullopt;
                auto member = Value();
                if (!member) return std::nullopt;
                // A repeated key overwrites the earlier value.
                v.members[*key] = std::move(*member);
            } while (Eat(','));
            if (!Eat('}')) return std::nullopt;
        } else if (c == '[') {
            ++p_;
            v.kind = TJson::Kind::Array;
            if (Eat(']')) return v;
            do {
                auto item = Value();
                if (!item) return std::nullopt;
                v.items.push_back(std::move(*item));
            } while (Eat(','));
            if (!Eat(']')) return std::nullopt;
        } else if (c == '"') {
            auto text = String();
            if (!text) return std::nullopt;
            v.kind = TJson::Kind::String;
            v.text = std::move(*text);
        } else if (Word("null")) {
        } else if (Word("true") || Word("false")) {
            v.kind = TJson::Kind::Bool;
            // Both words end in e, so the letter before it decides: u in true, s in false.
            v.boolean = s_[p_ - 1] == 'e' && s_[p_ - 2] == 'u';
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes digits only, so for 1.5 the value ends after the 1 and the point left over
            // makes the caller refuse the text.
            std::size_t end = p_ + 1;
            while (end < s_.size() && s_[end] >= '0' && s_[end] <= '9')
                ++end;
            v.kind = TJson::Kind::Number;
            v.number = std::stoll(std::string(s_.substr(p_, end - p_)));
            p_ = end;
        } else {
            return std::nullopt;
        }
        return v;
    }

    std::string_view s_;
    std::size_t p_ = 0;
};

} // namespace json_detail

inline std::optional<TJson> ParseJson(std::string_view text) {
    return json_detail::TReader(text).Document();
}
