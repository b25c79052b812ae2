#pragma once

#include <string>

// The notice of a listing that left entries out: "ファイルが700個あります。
// 名前順で先頭の640ファイルだけを表示します。", likewise for the
// directories, one line each; empty when everything found is listed.
std::string ListingNotice(int foundFiles, int foundDirs);
