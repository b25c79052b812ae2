/*
 * Gathers a file's blocks into one string and turns a failure, returned or thrown, into the
 * result's error.
 */
#include "diff/TreeVersion.h"

TFileBytes TVersionReader::Read(const TVersionFile& file) {
    TFileBytes read;
    try {
        read.Error = ReadBlocks(file, [&](std::string_view block) {
            read.Bytes.append(block);
            return true;
        });
    } catch (const std::exception& e) {
        read.Error = ReasonOf(e);
    }
    // Blocks that came before the failure are dropped, so no one takes part of a file for the
    // whole.
    if (read.Error) read.Bytes.clear();
    return read;
}
