/*
 * Runs the given maker and sends its text to the place the command line names. With neither a file
 * nor an encoding given, the pieces go directly to standard output; otherwise they are gathered in
 * one string, encoded if asked, and written at the end.
 */
#include "cli/RunOutput.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "cli/StandardStreams.h"
#include "platform/system/FileReplace.h"

bool WriteRunOutput(const TCommandLine& cl,
                    const std::function<void(const TTextSink& write)>& make) {
    const std::string place = cl.Output.value_or("standard output");
    std::string out;
    try {
        // Straight to standard output: no more than a piece is held.
        if (!cl.Output && !cl.EncodingGiven) {
            make(WriteOut);
            return FinishStandardOutput();
        }
        // Encoding and replacing a file both take the text whole, so nothing is written until the
        // maker has finished.
        make([&](std::string_view piece) { out += piece; });
    } catch (const std::bad_alloc&) {
        throw; // the whole run fails, not only its output
    } catch (const std::exception& e) {
        Tell(place, e.what());
        return false;
    }
    if (cl.EncodingGiven) {
        auto encoded = EncodedCsv(std::move(out), cl.Encoding);
        if (auto* bad = std::get_if<TUnwritableField>(&encoded)) {
            Tell(bad->Field, "cannot be written in Shift_JIS");
            return false;
        }
        out = std::move(std::get<std::string>(encoded));
    }
    if (!cl.Output) return WriteStandardOutput(out);
    // Cleared so that a value found after a failure is not left from an earlier call; if it is
    // still 0, the plain message is told.
    errno = 0;
    if (!ReplaceFile(*cl.Output, out)) {
        Tell(*cl.Output, errno != 0 ? std::strerror(errno) : "cannot be written");
        return false;
    }
    return true;
}
