#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// There are no drive letters: the drive list holds the file system's root and
// the home directory, in the bracketed form whose third byte names the drive.
inline constexpr char RootDrive[] = "[-/-]";
inline constexpr char HomeDrive[] = "[-~-]";

std::vector<std::string> DriveList();

// Goes to the drive whose entry is text: "/" or the home directory by its
// third byte. False, with nothing changed, for any other text or when the
// directory cannot be entered.
bool ChangeDrive(std::string_view text);

// The index in DriveList() of the drive that directory lies on: the home
// drive when it is the home directory or inside it, else the root.
std::size_t DriveIndexOf(const std::string& directory);
