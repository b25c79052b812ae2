/*
 * Messages go straight to standard error, escaped first, while results gather in stdio's buffer,
 * so whether they arrived is known only after the closing flush.
 */
#include "cli/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/MessageText.h"

void Tell(std::string_view path, std::string_view reason) {
    std::fprintf(stderr, "kvocount: %s: %s\n", EscapedForMessage(path).c_str(),
                 EscapedForMessage(reason).c_str());
}

void TellUsage(std::string_view reason) {
    std::fprintf(stderr, "kvocount: %s\n", EscapedForMessage(reason).c_str());
}

void WriteOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

bool WriteStandardOutput(const std::string& out) {
    WriteOut(out);
    return FinishStandardOutput();
}

bool FinishStandardOutput() {
    // The flush answers only for what is still buffered; the stream's error flag also remembers an
    // earlier fwrite that failed, whose result WriteOut ignores.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // Counts that never reached their reader are a failure to tell of.
        std::fprintf(stderr, "kvocount: standard output: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}
