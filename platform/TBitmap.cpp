/*
 * Turns encoded data, a resource or a plain size into a pixel target. Each constructor sets
 * target_, even on failure, so Size() can use it unchecked.
 */
#include "platform/TBitmap.h"

#include "platform/ImageResources.h"
#include "platform/qt/DCTarget.h"

#include <QImage>

namespace {

std::shared_ptr<TDCTarget> Decode(const unsigned char* data, std::size_t size, bool& valid) {
    QImage image;
    valid = data != nullptr && size > 0 && image.loadFromData(data, static_cast<int>(size)) &&
            !image.isNull();
    if (!valid) return std::make_shared<TDCTarget>(QSize(1, 1));
    auto target = std::make_shared<TDCTarget>(image.size());
    // One pixel format whatever the source had; transparency is not kept.
    target->Image() = image.convertToFormat(QImage::Format_RGB32);
    return target;
}

} // namespace

TBitmap::TBitmap(const unsigned char* data, std::size_t size)
    : target_(Decode(data, size, valid_)) {}

TBitmap::TBitmap(TModule*, int resId) {
    // An unknown resource takes the path of undecodable data: Decode gets null and reports
    // invalid.
    const auto data = FindBitmapResource(resId);
    target_ = data ? Decode(data->data(), data->size(), valid_) : Decode(nullptr, 0, valid_);
}

// A zero or negative side still creates a target, but IsValid() is false.
TBitmap::TBitmap(int width, int height)
    : valid_(width > 0 && height > 0), target_(std::make_shared<TDCTarget>(QSize(width, height))) {}

TSize TBitmap::Size() const {
    const QSize size = target_->Image().size();
    return {size.width(), size.height()};
}
