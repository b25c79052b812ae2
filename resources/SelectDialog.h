/*
 * Numbers the file selection dialog and its controls, so that the template and the code handling
 * the dialog name a control by the same id. The ids must differ within the dialog; captions that
 * need none use -1.
 */
#pragma once

// Dialog 201, the file selection: the main frame's client.
inline constexpr int SelectDialog = 201;
inline constexpr int SelFileList = 101;
inline constexpr int SelDirList = 102;
inline constexpr int SelSelectAll = 103;
inline constexpr int SelFileTypes = 104;
inline constexpr int SelDrives = 105;
inline constexpr int SelLanguage = 106;
inline constexpr int SelFileTypeDialog = 107;
inline constexpr int SelView = 108;
inline constexpr int SelFont = 109;
inline constexpr int SelHelp = 110;
inline constexpr int SelVersion = 111;
inline constexpr int SelExit = 112;
inline constexpr int SelCount = 113;
inline constexpr int SelByExtension = 114;
inline constexpr int SelByName = 115;
inline constexpr int SelClearAll = 116;
inline constexpr int SelPath = 300;

void RegisterSelectDialog();
