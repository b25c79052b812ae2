#pragma once

// Platform-internal: what TFont resolves to on Qt.

#include "platform/TFont.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>

struct TFont::TImpl {
    LOGFONT Log;
    QFont Font;
    QRawFont Raw;
    // Draws what Raw has no glyph for (IPAGothic, the same pixel size);
    // not valid when Raw is IPAGothic itself.
    QRawFont Fallback;
    QByteArray Face;
    TEXTMETRIC Metrics;
    bool FixedPitch = false;
};

// The font used by device contexts before any is selected.
const TFont& DefaultGuiFont();
