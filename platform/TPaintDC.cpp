/*
 * Hands the shared target to the base context, then clips it before the caller can draw.
 */
#include "platform/TPaintDC.h"

TPaintDC::TPaintDC(std::shared_ptr<TDCTarget> target, const TRect& area)
    : TDC({std::move(target), true}) {
    SetClip(area);
}
