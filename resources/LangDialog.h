/*
 * Numbers the language dialog and its controls, and declares the call that registers its template.
 */
#pragma once

// Dialog 205, the language and options of a count.
inline constexpr int LangDialog = 205;
// The language buttons are no unbroken range: they have 101 to 103, 107 and 114, with other
// controls in between.
inline constexpr int LangAsm = 101;
inline constexpr int LangBasic = 102;
inline constexpr int LangCpp = 103;
inline constexpr int LangGroup = 104;
inline constexpr int LangAgree = 105;
inline constexpr int LangStruct = 106;
inline constexpr int LangByExtension = 107;
inline constexpr int LangBrace = 108;
inline constexpr int LangCancel = 109;
inline constexpr int LangLabel = 110;
inline constexpr int LangDataArea = 111;
inline constexpr int LangDialects = 112;
inline constexpr int LangOptionsGroup = 113;
inline constexpr int LangPascal = 114;

void RegisterLangDialog();
