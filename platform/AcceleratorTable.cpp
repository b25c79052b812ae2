/*
 * Keeps accelerator tables in one map by resource id; registering an id again replaces its table
 * in place, so pointers already handed out see the new contents.
 */
#include "platform/AcceleratorTable.h"

#include <map>

namespace {

std::map<int, TAcceleratorTable>& Tables() {
    static std::map<int, TAcceleratorTable> tables;
    return tables;
}

} // namespace

void RegisterAcceleratorTable(int resId, TAcceleratorTable table) {
    Tables()[resId] = std::move(table);
}

const TAcceleratorTable* FindAcceleratorTable(int resId) {
    const auto it = Tables().find(resId);
    return it == Tables().end() ? nullptr : &it->second;
}
