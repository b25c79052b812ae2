/*
 * Holds the Japanese wording of the viewer's search, context menu and label list as compile-time
 * constants, with one message built at run time around the search text.
 */
#pragma once

#include <string>
#include <string_view>

// The texts of the viewer's search, context menu and label list.

inline constexpr const char* SearchTitle = "検索";
inline constexpr const char* SearchPrompt = "検索文字を入力してください";
inline constexpr const char* SearchErrorCaption = "エラーメッセージ";
// Shown for a search without any text, whereas SearchNotFoundText reports a text that had no
// match.
inline constexpr const char* SearchTextMissingText = "検索文字列が指定されていません";

// "検索文字列("...")がありません"
std::string SearchNotFoundText(std::string_view searchText);

// Items of the context menu.
inline constexpr const char* MenuSearchText = "検索";
inline constexpr const char* MenuSearchForwardText = "前方検索";
inline constexpr const char* MenuSearchBackwardText = "後方検索";
inline constexpr const char* MenuFirstLineText = "ファイル先頭";
inline constexpr const char* MenuLastLineText = "ファイル最後";
// Worded as syntax analysis forward and backward, apart from the plain text search items above.
inline constexpr const char* MenuSyntaxForwardText = "前方構文解析";
inline constexpr const char* MenuSyntaxBackwardText = "後方構文解析";
inline constexpr const char* MenuLabelListText = "ラベル一覧";
inline constexpr const char* MenuExitText = "終了";
