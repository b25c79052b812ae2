/*
 * Holds the numbers and fixed texts of the about box and declares the call that registers its
 * template.
 */
#pragma once

#include "version/Version.h"

// Dialog 22000, the about box.
inline constexpr int AboutDialog = 22000;
inline constexpr int AboutVersion = 22001;
inline constexpr int AboutRights = 22002;
inline constexpr int AboutNote = 22003;

// The texts of the template.
inline constexpr char AboutTitleText[] = "Kelvano for Windows";
// Joined at compile time, so KVO_VERSION must be a string literal.
inline constexpr char AboutVersionText[] = "Version " KVO_VERSION;
inline constexpr char AboutRightsText[] =
    "Copyright (C) Kelvano の作者たち\nこのプログラムは自由に使用・配布できます";

void RegisterAboutDialog();
