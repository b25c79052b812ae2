#pragma once

#include "platform/TSize.h"

#include <cstddef>
#include <memory>

class TDCTarget;
class TModule;

// A bitmap: image data (BMP, PNG, ...) decoded into pixels, or an empty
// bitmap of a given size. Copies share the pixels; a memory device context
// that selects it draws into them.
class TBitmap {
public:
    TBitmap(const unsigned char* data, std::size_t size);
    // A bitmap registered as a resource (see ImageResources.h).
    TBitmap(TModule* module, int resId);
    TBitmap(int width, int height);

    // False when the image data could not be decoded (the bitmap is 1 x 1).
    bool IsValid() const { return valid_; }
    TSize Size() const;
    int Width() const { return Size().cx; }
    int Height() const { return Size().cy; }

    // Platform-internal.
    const std::shared_ptr<TDCTarget>& Target() const { return target_; }

private:
    // Declared first: the constructors decode into target_ and set it.
    bool valid_ = false;
    std::shared_ptr<TDCTarget> target_;
};
