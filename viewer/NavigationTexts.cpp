/*
 * Puts the search text, unchanged, between the quotation marks of the not-found message.
 */
#include "viewer/NavigationTexts.h"

std::string SearchNotFoundText(std::string_view searchText) {
    return "検索文字列(\"" + std::string(searchText) + "\")がありません";
}
