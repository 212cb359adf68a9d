#pragma once
// A picture in memory, top row first: sprites made in code, PNG files read with stb_image,
// screenshots written with stb_image_write. Pixels are RGBA8, or for masks (glyph atlases) only the
// alpha of a white picture, at a quarter of the memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"

namespace skid {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    // Each channel clamped to 0..1 first, so colours above 1 show as full intensity.
    static Rgba8 from(Color c);
};

enum class PixelFormat { Rgba8, Alpha8 };

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});
    // A white picture whose alpha is `alpha`, one byte per pixel, top row first; missing bytes are 0.
    static Image whiteWithAlpha(int width, int height, std::vector<std::uint8_t> alpha);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    PixelFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == PixelFormat::Alpha8 ? 1 : 4; }
    // x from the left, y from the top; outside the picture reads transparent black. An alpha
    // picture reads white and keeps only the alpha it is set to.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    // bytesPerPixel() bytes per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // PNG (and whatever else stb_image reads); nullopt with a log line naming the file.
    static std::optional<Image> load(const std::string& path);
    // False with a log line if the picture is empty or the file cannot be written.
    bool writePng(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Rgba8;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace skid
