#pragma once
// A TrueType face read with stb_truetype: metrics for layout at any size (in em pixels) and glyph
// atlases baked per pixel size on first use. Latin-1 is covered; other characters draw as '?'.
// A face that failed to load still answers metrics (an even-width estimate), so layout works.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.hpp"

namespace skid {

struct AtlasGlyph {
    // Corners in the atlas, in pixels from its top-left.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The bitmap's box relative to the pen on the baseline, in pixels, y down.
    float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;
};

struct FontAtlas {
    int pixelSize = 0;
    std::shared_ptr<const Image> image;
    // Indexed by code point 0..255.
    std::vector<AtlasGlyph> glyphs;
};

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False, with a log line naming the file, if it cannot be read or is not a font.
    bool load(const std::string& path);
    bool loaded() const;

    float ascent(float size) const;
    // Below the baseline: negative.
    float descent(float size) const;
    float lineHeight(float size) const;
    float advance(char32_t c, float size) const;
    float kerning(char32_t a, char32_t b, float size) const;
    // The character this face draws for `c` (itself, or '?').
    static char32_t drawable(char32_t c) { return c < 256 ? c : U'?'; }

    // Null when the face is not loaded or no atlas of that size can be made.
    const FontAtlas* atlas(int pixelSize) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::map<int, FontAtlas> atlases_;
};

}  // namespace skid
