/*
 * Picks the image a client context draws into and tells whether it is the window's own.
 */
#include "platform/qt/ClientTarget.h"

#include "platform/qt/BackingImage.h"
#include "platform/qt/WindowImpl.h"

TDCTargetRef ClientTargetOf(TWindow& window) {
    TWindowImpl& impl = TWindowImpl::Of(window);
    if (impl.Backing && window.IsWindow()) return {impl.Backing->Target(), true};
    // No widget is attached to this image, so drawing into it never reaches the screen.
    return {std::make_shared<TDCTarget>(QSize(1, 1)), false};
}
