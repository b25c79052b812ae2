#pragma once

// Menu 100, the main frame's menu bar, and accelerator table 100, which the
// main frame and every viewer frame get. The file selection handles the
// menu's commands; no window handles the six accelerator commands.
inline constexpr int MainMenu = 100;
inline constexpr int MainAccelerators = 100;

inline constexpr unsigned MenuCount = 501;
inline constexpr unsigned MenuLanguage = 502;
inline constexpr unsigned MenuFileTypes = 503;
inline constexpr unsigned MenuView = 504;
inline constexpr unsigned MenuHelpContents = 510;
inline constexpr unsigned MenuAbout = 2009;

// The commands of accelerator table 100.
inline constexpr unsigned CmEditUndo = 24321;
inline constexpr unsigned CmEditCut = 24322;
inline constexpr unsigned CmEditCopy = 24323;
inline constexpr unsigned CmEditPaste = 24324;
inline constexpr unsigned CmEditClear = 24326;
inline constexpr unsigned CmEditFindNext = 24353;

void RegisterMainMenu();
void RegisterMainAccelerators();
