#pragma once

#include <string>

// The one settings store. Every sequence of reads or writes starts with its
// own SetSection: the current section is shared by all users of the object.
// Arguments are UTF-8 texts; a null pointer where the profile functions take
// one (a null default, value or key) keeps its meaning.
class TProfile {
public:
    virtual ~TProfile() = default;

    virtual void SetFileName(const char* path);
    virtual void SetSection(const char* name);
    virtual void DeleteSection(const char* name);
    virtual void WriteString(const char* key, const char* value);
    virtual void WriteInt(const char* key, int value);
    virtual std::string ReadString(const char* key, const char* defaultValue);
    virtual int ReadInt(const char* key, int defaultValue);

    const std::string& FileName() const { return fileName; }
    const std::string& Section() const { return section; }

private:
    std::string fileName;
    std::string section;
};

// The program's settings store, built before anything else.
TProfile& Profile();

// The settings file of the program at programPath: its extension replaced by
// ".ini", or ".ini" appended when it has none.
std::string SettingsPathFor(const std::string& programPath);

// The settings file of the running program.
std::string ProgramSettingsPath();
