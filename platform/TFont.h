#pragma once

#include "platform/LogFont.h"

#include <memory>

// A font made from a request. A face that is not installed, an empty face
// and "Terminal" resolve to IPAGothic; a non-positive height becomes 12.
// Copies share the resolved font.
class TFont {
public:
    explicit TFont(const LOGFONT& logFont);
    TFont(const char* face, int height, int weight = 0, bool italic = false);

    // The request as given.
    const LOGFONT& GetLogFont() const;
    // The metrics of the resolved font.
    const TEXTMETRIC& GetTextMetrics() const;
    // The installed family the request resolved to (UTF-8).
    const char* ResolvedFace() const;
    // True when every character of single cell width advances alike.
    bool IsFixedPitch() const;

    // Platform-internal: the resolved font.
    struct TImpl;
    const TImpl& Impl() const { return *impl_; }

private:
    std::shared_ptr<const TImpl> impl_;
};
