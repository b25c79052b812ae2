/*
 * Finds the entry of ChangeKinds for a file's status, from which both names are read.
 */
#include "cli/ChangeFields.h"

namespace {

// The indices repeat the order of ChangeKinds, so reordering that table means changing them too.
const TChangeKind& KindOf(DiffStatus status) {
    switch (status) {
    case DiffStatus::Added:
        return ChangeKinds[0];
    case DiffStatus::Changed:
        return ChangeKinds[1];
    case DiffStatus::Removed:
        return ChangeKinds[2];
    case DiffStatus::Unchanged:
        break;
    }
    return ChangeKinds[3];
}

} // namespace

std::string_view StatusName(DiffStatus status) {
    return KindOf(status).Name;
}

std::string_view StatusHeading(DiffStatus status) {
    return KindOf(status).Heading;
}
