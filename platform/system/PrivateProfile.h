#pragma once

#include <string>

// The profile functions over a settings file of sections and key lines.
// Names and values are UTF-8; a value in the file that is not valid UTF-8 is
// read as CP932 (a file brought from the original platform), each value on
// its own. The file is never held open. The last file read is
// kept parsed and used again while its size, modification time and inode on
// disk stay the same; a write replaces the file whole and atomically, keeping
// every line it does not concern byte for byte and the file's line-end style.

// The value of key in section, blanks and tabs around it removed and then one
// pair of matching outer quotes ("..." or '...'). A missing file, section or
// key gives defaultValue ("" for a null one). A null section or key reads
// nothing.
std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const std::string& path);

// The integer a value begins with: blanks skipped, an optional sign, decimal
// digits up to the first non-digit; no digits give 0, values beyond the
// 32-bit range saturate. A missing file, section or key gives defaultValue.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const std::string& path);

// Stores key=value in section, creating the file when it is absent (never its
// directory). A null value removes the key's line; a null key removes the
// whole section. Returns false, leaving the file as it was, when the file
// cannot be rewritten or a name or value holds a line end (it would become
// lines of its own) or is not UTF-8 (it would read back as CP932), or when a
// key holds "=" or begins with ";" or "[", or a section name holds "]" (none
// could be read back); callers may ignore it, failed writes stay quiet. Writers in other processes
// wait for one another, so none loses the keys of another.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& path);
