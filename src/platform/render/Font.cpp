/*
 * Reads a font file into memory, tabulates glyph indices and advances for 256 code points, and
 * scales these font units to the em size asked for. atlas() packs the glyphs of one pixel size
 * into a coverage image on first request and caches it until the next load(). Without a face the
 * metrics fall back to fixed fractions of the size and atlas() returns null, so callers can lay
 * out text but have nothing to draw.
 */
#include "platform/render/Font.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;
// Without a face: a plain estimate, so measurements stay sensible.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = -0.2f;

}  // namespace

// info points into data, so the bytes must stay in place for as long as info is used. The metrics
// are in font units.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerEm = 1;
    int glyphIndex[256] = {};
    int advance[256] = {};
};

Font::Font() = default;
Font::~Font() = default;

// The old face and its atlases go first, so a failed load leaves the font unloaded, and FontAtlas
// pointers handed out earlier are invalid after any call.
bool Font::load(const std::string& path) {
    impl_.reset();
    atlases_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Font: cannot open '" + path + "'; text is measured but not drawn");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.empty() || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::error("Font: '" + path + "' is not a TrueType font; text is measured but not drawn");
        return false;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Inverts the scale of a one pixel em. With 2048 units per em, an advance of 1024 at size 20
    // comes to 1024 * 20 / 2048 = 10 pixels.
    impl->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    for (int c = 0; c < 256; ++c) {
        int g = stbtt_FindGlyphIndex(&impl->info, c);
        // Index 0 means the face lacks the character. From code 32 up the '?' glyph stands in, so
        // the stored advance matches what is drawn.
        if (g == 0 && c >= kFirst)
            g = stbtt_FindGlyphIndex(&impl->info, '?');
        impl->glyphIndex[c] = g;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl->info, g, &adv, &lsb);
        impl->advance[c] = adv;
    }
    impl_ = std::move(impl);
    return true;
}

bool Font::loaded() const {
    return impl_ != nullptr;
}

float Font::ascent(float size) const {
    return impl_ ? impl_->ascent * size / impl_->unitsPerEm : kFallbackAscent * size;
}

float Font::descent(float size) const {
    return impl_ ? impl_->descent * size / impl_->unitsPerEm : kFallbackDescent * size;
}

float Font::lineHeight(float size) const {
    if (!impl_)
        return (kFallbackAscent - kFallbackDescent) * size;
    // descent is negative, so subtracting it adds the depth below the baseline.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * size / impl_->unitsPerEm;
}

float Font::advance(char32_t c, float size) const {
    if (c < kFirst)
        return 0;
    if (!impl_)
        return kFallbackAdvance * size;
    return impl_->advance[drawable(c)] * size / impl_->unitsPerEm;
}

float Font::kerning(char32_t a, char32_t b, float size) const {
    if (!impl_ || a < kFirst || b < kFirst)
        return 0;
    const int k = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyphIndex[drawable(a)],
                                            impl_->glyphIndex[drawable(b)]);
    return k * size / impl_->unitsPerEm;
}

const FontAtlas* Font::atlas(int pixelSize) const {
    if (!impl_ || pixelSize <= 0 || pixelSize > 512)
        return nullptr;
    // An entry without an image records an earlier failure, which is not tried again.
    if (auto it = atlases_.find(pixelSize); it != atlases_.end())
        return it->second.image ? &it->second : nullptr;
    // std::map keeps its elements in place, so pointers returned earlier survive the baking of
    // other sizes.
    FontAtlas& atlas = atlases_[pixelSize];
    atlas.pixelSize = pixelSize;
    std::vector<stbtt_packedchar> packed(kCount);
    // Start near the size the glyphs need, so small atlases are not rasterised in vain.
    int first = 128;
    while (first < 12 * pixelSize)
        first *= 2;
    for (int side = first; side <= 4096; side *= 2) {
        std::vector<unsigned char> alpha(static_cast<std::size_t>(side) * side);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, alpha.data(), side, side, 0, 1, nullptr))
            break;
        // Point size maps the em to pixelSize, the same scaling the metrics use. A result of 0
        // means that some glyph did not fit, and the next try has twice the side.
        const int ok = stbtt_PackFontRange(&ctx, impl_->data.data(), 0, STBTT_POINT_SIZE(float(pixelSize)),
                                           kFirst, kCount, packed.data());
        stbtt_PackEnd(&ctx);
        if (!ok)
            continue;
        atlas.glyphs.assign(256, AtlasGlyph{});
        int usedRows = 1;
        for (int i = 0; i < kCount; ++i) {
            const stbtt_packedchar& p = packed[i];
            // Codes below 32 keep empty boxes, which Canvas2D::drawText() skips.
            atlas.glyphs[kFirst + i] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2};
            usedRows = std::max(usedRows, p.y1 + 1);
        }
        // Only the rows the glyphs reach, and only their coverage: the atlas is kept for as long as the
        // face, and the driver keeps a copy of it too.
        usedRows = std::min(usedRows, side);
        const auto used = alpha.begin() + static_cast<std::ptrdiff_t>(side) * usedRows;
        atlas.image = std::make_shared<Image>(Image::whiteWithAlpha(side, usedRows, {alpha.begin(), used}));
        return &atlas;
    }
    Log::warning("Font: no glyph atlas of " + std::to_string(pixelSize) + " pixels could be made");
    return nullptr;
}

}  // namespace skid
