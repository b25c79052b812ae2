/*
 * Reads and writes an INI file through the private profile calls, with the file name and current
 * section kept in the object. Reading or writing a key uses the section set last.
 */
#include "settings/Profile.h"

#include <string>

#include "platform/system/ModuleFileName.h"
#include "platform/system/PrivateProfile.h"

void TProfile::SetFileName(const char* path) {
    fileName = path ? path : "";
}

void TProfile::SetSection(const char* name) {
    section = name ? name : "";
}

void TProfile::DeleteSection(const char* name) {
    // A null key makes the call remove the whole section; the current section stays as it was.
    WritePrivateProfileString(name, nullptr, nullptr, fileName);
}

void TProfile::WriteString(const char* key, const char* value) {
    WritePrivateProfileString(section.c_str(), key, value, fileName);
}

void TProfile::WriteInt(const char* key, int value) {
    // Through the virtual slot, so an override of WriteString sees this too.
    WriteString(key, std::to_string(value).c_str());
}

std::string TProfile::ReadString(const char* key, const char* defaultValue) {
    return GetPrivateProfileString(section.c_str(), key, defaultValue ? defaultValue : "",
                                   fileName);
}

int TProfile::ReadInt(const char* key, int defaultValue) {
    return GetPrivateProfileInt(section.c_str(), key, defaultValue, fileName);
}

TProfile& Profile() {
    // One object for the whole program, so a file name set once holds for later callers.
    static TProfile profile;
    return profile;
}

std::string SettingsPathFor(const std::string& programPath) {
    std::size_t slash = programPath.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "/bin/count.exe" gives "/bin/count.ini"; in "/a.b/count" the dot lies before the name, so
    // the result is "/a.b/count.ini".
    std::size_t dot = programPath.rfind('.');
    // A leading "." marks a hidden name, not an extension.
    if (dot != std::string::npos && dot > nameStart) return programPath.substr(0, dot) + ".ini";
    return programPath + ".ini";
}

std::string ProgramSettingsPath() {
    return SettingsPathFor(GetModuleFileName());
}
