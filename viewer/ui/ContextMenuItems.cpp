/*
 * Builds the viewer's context menu as a plain list of commands and texts, with a longer form for a
 * file that has index entries.
 */
#include "viewer/ui/ContextMenuItems.h"

#include <algorithm>

#include "resources/ViewerCommands.h"
#include "viewer/LabelRows.h"
#include "viewer/NavigationTexts.h"
#include "viewer/TLabelIndex.h"

std::vector<TContextMenuItem> ContextMenuItems(const TLabelIndex& index) {
    std::vector<TContextMenuItem> items = {
        {CmSearch, MenuSearchText},
        {CmSearchForward, MenuSearchForwardText},
        {CmSearchBackward, MenuSearchBackwardText},
        {},
        {CmFirstLine, MenuFirstLineText},
        {CmLastLine, MenuLastLineText},
    };
    if (!index.Empty()) {
        items.push_back({});
        items.push_back({CmSyntaxForward, MenuSyntaxForwardText});
        items.push_back({CmSyntaxBackward, MenuSyntaxBackwardText});
        items.push_back({CmLabelList, MenuLabelListText});
        items.push_back({});
        const int shown = std::min(index.LabelCount(), ContextMenuEntries);
        // Entry k gets command CmIndexEntry + k, the same numbering TLabel::Jump sends. With 20
        // labels the menu offers ordinals 0 to 14. Staying below LabelCount is what lets the
        // result of EntryAt be used without a null check.
        for (int k = 0; k < shown; ++k)
            items.push_back({CmIndexEntry + static_cast<unsigned>(k),
                             LabelDisplayName(index.EntryAt(k)->name, index.Encoding())});
    }
    items.push_back({});
    items.push_back({CmViewerExit, MenuExitText});
    return items;
}
