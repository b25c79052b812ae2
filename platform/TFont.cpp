#include "platform/TFont.h"

#include "platform/GdiConstants.h"
#include "platform/qt/FontImpl.h"
#include "text/TextLimit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace {

constexpr const char* FallbackFace = "IPAGothic";
constexpr int FallbackHeight = 12;

QString ResolveFace(const char* requested) {
    const QString face = QString::fromUtf8(requested);
    if (face.isEmpty() || face.compare(QLatin1String("Terminal"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(FallbackFace);
    // The database knows installed families only; Qt would otherwise pick a
    // substitute of its own that need not hold Japanese or keep a cell grid.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.compare(face, Qt::CaseInsensitive) == 0) return family;
    }
    return QString::fromLatin1(FallbackFace);
}

QFont MakeFont(const QString& family, int pixelSize, const LOGFONT& log) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    const int weight = log.lfWeight <= 0 ? FW_NORMAL : std::clamp(log.lfWeight, 100, 900);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(log.lfItalic != 0);
    font.setUnderline(log.lfUnderline != 0);
    font.setStrikeOut(log.lfStrikeOut != 0);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferMatch));
    // Full hinting rounds the thin underscore of IPAGothic away at several
    // sizes (12 and 16 px among them); vertical hinting keeps it whole and
    // still puts horizontal strokes on whole pixels.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setKerning(false);
    return font;
}

// Fontconfig calls IPAGothic dual-width, so Qt's own fixed-pitch flag is
// false for it; measuring single-cell characters is what counts here.
bool MeasuresFixed(const QFontMetrics& metrics) {
    const int advance = metrics.horizontalAdvance(QLatin1Char('x'));
    for (const char c : {'i', 'W', 'm', '.', '0'}) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) return false;
    }
    return true;
}

// The largest glyphs, at most size pixels, whose ascent and descent fit a
// cell of cellHeight: the next row's opaque background must not cut off
// underscores and descenders.
QFont FittingFont(const QString& family, int size, int cellHeight, const LOGFONT& log) {
    QFont font = MakeFont(family, size, log);
    while (size > 1) {
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() <= cellHeight) break;
        font = MakeFont(family, --size, log);
    }
    return font;
}

std::shared_ptr<TFont::TImpl> Resolve(const LOGFONT& log) {
    auto impl = std::make_shared<TFont::TImpl>();
    impl->Log = log;
    impl->Log.lfFaceName[LF_FACESIZE - 1] = '\0';
    const QString family = ResolveFace(impl->Log.lfFaceName);
    // A positive height is the cell height, a negative one the character
    // height: the glyphs are that size and the cell is what they need.
    const bool cellRequested = log.lfHeight >= 0;
    int cellHeight = log.lfHeight > 0 ? log.lfHeight : FallbackHeight;
    const int requestedSize = cellRequested ? cellHeight : -log.lfHeight;

    // The grid font sets the cells' width, the glyph font draws into them.
    QFont grid = MakeFont(family, requestedSize, log);
    bool fixed = MeasuresFixed(QFontMetrics(grid));
    // At odd pixel sizes the hinted half-width advance rounds up while the
    // full-width one does not; an even grid size keeps full = 2 x half.
    if (cellRequested && fixed && requestedSize % 2 == 1 && requestedSize > 1) {
        grid = MakeFont(family, requestedSize - 1, log);
        fixed = MeasuresFixed(QFontMetrics(grid));
    }
    const QFont font =
        cellRequested ? FittingFont(family, grid.pixelSize(), cellHeight, log) : grid;
    const QFontMetrics gridMetrics(grid);
    const QFontMetrics metrics(font);
    if (!cellRequested) cellHeight = metrics.ascent() + metrics.descent();

    TEXTMETRIC& tm = impl->Metrics;
    tm.tmHeight = cellHeight;
    tm.tmDescent = std::min(metrics.descent(), cellHeight);
    tm.tmAscent = cellHeight - tm.tmDescent;
    tm.tmInternalLeading = std::max(0, cellHeight - font.pixelSize());
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth =
        fixed ? gridMetrics.horizontalAdvance(QLatin1Char('x')) : metrics.averageCharWidth();
    tm.tmMaxCharWidth = (fixed ? gridMetrics : metrics).maxWidth();
    tm.tmWeight = font.weight();
    tm.tmItalic = log.lfItalic != 0 ? 1 : 0;
    tm.tmUnderlined = log.lfUnderline != 0 ? 1 : 0;
    tm.tmStruckOut = log.lfStrikeOut != 0 ? 1 : 0;
    tm.tmPitchAndFamily = fixed ? 0 : TMPF_FIXED_PITCH;
    tm.tmCharSet = log.lfCharSet;

    impl->Font = font;
    impl->Raw = QRawFont::fromFont(font);
    if (family != QLatin1String(FallbackFace))
        impl->Fallback =
            QRawFont::fromFont(MakeFont(QString::fromLatin1(FallbackFace), font.pixelSize(), log));
    impl->Face = family.toUtf8();
    impl->FixedPitch = fixed;
    return impl;
}

LOGFONT MakeLogFont(const char* face, int height, int weight, bool italic) {
    LOGFONT log;
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfItalic = italic ? 1 : 0;
    if (face != nullptr) CopyToBuffer(face, log.lfFaceName, LF_FACESIZE);
    return log;
}

} // namespace

TFont::TFont(const LOGFONT& logFont) : impl_(Resolve(logFont)) {}

TFont::TFont(const char* face, int height, int weight, bool italic)
    : impl_(Resolve(MakeLogFont(face, height, weight, italic))) {}

const LOGFONT& TFont::GetLogFont() const {
    return impl_->Log;
}

const TEXTMETRIC& TFont::GetTextMetrics() const {
    return impl_->Metrics;
}

const char* TFont::ResolvedFace() const {
    return impl_->Face.constData();
}

bool TFont::IsFixedPitch() const {
    return impl_->FixedPitch;
}

const TFont& DefaultGuiFont() {
    // Never destroyed: font data must not outlive the GUI application.
    static const TFont* font = new TFont(FallbackFace, 16);
    return *font;
}
