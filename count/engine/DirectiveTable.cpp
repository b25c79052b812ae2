/*
 * Hands out views of compile-time directive arrays, chosen by dialect index. The arrays have
 * static storage, so a returned span stays valid for the whole program; the default case gives an
 * empty span.
 */
#include "count/engine/DirectiveTable.h"

#include <array>

namespace {

using namespace std::string_view_literals;

constexpr std::array Directives68x00 = {"dc"sv, "ds"sv, "dcb"sv, "DC"sv, "DS"sv, "DCB"sv};
constexpr std::array Directives80x86 = {"db"sv, "dw"sv, "dd"sv, "dq"sv, "dt"sv,
                                        "DB"sv, "DW"sv, "DD"sv, "DQ"sv, "DT"sv};
constexpr std::array DirectivesH8 = {".data"sv, ".sdata"sv, ".DATA"sv, ".SDATA"sv};

} // namespace

TDirectiveTable DirectiveTable(int dialect) {
    switch (dialect) {
    case 0:
        return Directives68x00;
    case 1:
        return Directives80x86;
    case 2:
        return DirectivesH8;
    default:
        return {};
    }
}
