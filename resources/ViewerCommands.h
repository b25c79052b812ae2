#pragma once

// Commands of the viewer menu (ViewerMenu) and of the viewer's context
// menu; the viewer window handles every one of them.
inline constexpr unsigned CmViewerFont = 1;
inline constexpr unsigned CmSearch = 101;
inline constexpr unsigned CmSearchForward = 102;
inline constexpr unsigned CmSearchBackward = 103;
inline constexpr unsigned CmLabelList = 104;
inline constexpr unsigned CmHalfPage = 105;
inline constexpr unsigned CmFullPage = 106;
inline constexpr unsigned CmTabSize4 = 107;
inline constexpr unsigned CmTabSize8 = 108;
inline constexpr unsigned CmFirstLine = 109;
inline constexpr unsigned CmLastLine = 110;
inline constexpr unsigned CmSyntaxForward = 111;
inline constexpr unsigned CmSyntaxBackward = 112;
// The eight colour commands, in menu order.
inline constexpr unsigned CmLineColor = 113;
inline constexpr unsigned CmLineBack = 114;
inline constexpr unsigned CmTextColor = 115;
inline constexpr unsigned CmTextBack = 116;
inline constexpr unsigned CmSelectBack = 117;
inline constexpr unsigned CmComColor = 118;
inline constexpr unsigned CmCtrlColor = 119;
inline constexpr unsigned CmFunctionColor = 120;
inline constexpr unsigned CmViewerExit = 401;

// Sent to the viewer by its label list and its context menu.
inline constexpr unsigned CmLabelListClosed = 1000;
// Index entry k: CmIndexEntry + k.
inline constexpr unsigned CmIndexEntry = 1024;
