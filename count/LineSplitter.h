#pragma once

#include <cstring>
#include <string>
#include <string_view>

// Cuts text, fed in blocks of any size, into lines the way a text-mode read
// sees them: a carriage return is dropped wherever it stands, Ctrl-Z ends the
// text, a line feed ends a line, and a last line without one is still a line
// (a final line feed adds no empty line). Complete lines inside a block are
// handed out in place; only a line that spans blocks or holds a stray
// carriage return is copied, so memory stays bounded by the longest line.
class TLineSplitter {
public:
    static constexpr char CtrlZ = 0x1A;

    // Hands every line completed by block to sink(std::string_view). Returns
    // false once Ctrl-Z has ended the text; later blocks are ignored.
    template <class Sink> bool Feed(std::string_view block, Sink&& sink) {
        if (ended_) return false;
        const char* p = block.data();
        const char* end = p + block.size();
        if (const void* z = std::memchr(p, CtrlZ, block.size())) {
            end = static_cast<const char*>(z);
            ended_ = true;
        }
        const bool hasCr = std::memchr(p, '\r', end - p) != nullptr;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (lf == nullptr) {
                AppendWithoutCr(p, end);
                break;
            }
            if (!pending_.empty()) {
                AppendWithoutCr(p, lf);
                sink(std::string_view(pending_));
                pending_.clear();
            } else if (!hasCr) {
                sink(std::string_view(p, lf - p));
            } else {
                EmitWithoutCr(p, lf, sink);
            }
            p = lf + 1;
        }
        return !ended_;
    }

    // Hands out the last line when the text did not end with a line feed.
    template <class Sink> void Finish(Sink&& sink) {
        if (!pending_.empty()) sink(std::string_view(pending_));
        pending_.clear();
    }

private:
    void AppendWithoutCr(const char* p, const char* end) {
        while (p < end) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
            const char* stop = cr ? cr : end;
            pending_.append(p, stop);
            p = cr ? cr + 1 : end;
        }
    }

    template <class Sink> void EmitWithoutCr(const char* p, const char* lf, Sink& sink) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', lf - p));
        if (cr == nullptr) {
            sink(std::string_view(p, lf - p));
        } else if (cr == lf - 1) {
            sink(std::string_view(p, cr - p)); // the usual CR LF
        } else {
            AppendWithoutCr(p, lf);
            sink(std::string_view(pending_));
            pending_.clear();
        }
    }

    std::string pending_;
    bool ended_ = false;
};
