/*
 * Keeps a picture as one tightly packed byte vector, rows following each other without padding.
 * The format decides the bytes per pixel, and at(), set() and writePng() branch on it. The two
 * IMPLEMENTATION macros compile the stb code in here, so no other source of the program may define
 * them.
 */
#include "platform/render/Image.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// Testing !(v > 0) sends NaN to 0 along with the negatives; 0.5 gives 127.5, which lround takes to
// 128.
std::uint8_t channel(float v) {
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Rgba8 Rgba8::from(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Image Image::whiteWithAlpha(int width, int height, std::vector<std::uint8_t> alpha) {
    Image img;
    img.width_ = std::max(0, width);
    img.height_ = std::max(0, height);
    img.format_ = PixelFormat::Alpha8;
    img.pixels_ = std::move(alpha);
    // Surplus bytes are cut off too, leaving exactly one byte per pixel, which the indexing in
    // at() and set() relies on.
    img.pixels_.resize(static_cast<std::size_t>(img.width_) * img.height_);
    return img;
}

Rgba8 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    // In an RGBA picture 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == PixelFormat::Alpha8)
        return {255, 255, 255, pixels_[i]};
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == PixelFormat::Alpha8) {
        pixels_[i] = c.a;
        return;
    }
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

std::optional<Image> Image::load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 has stb expand the file to RGBA, so the copy below can count on four bytes per
    // pixel; n only receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::error("Image: cannot read '" + path + "': " + (why ? why : "unknown error"));
        return std::nullopt;
    }
    Image img(w, h);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, img.pixels_.begin());
    stbi_image_free(data);
    return img;
}

bool Image::writePng(const std::string& path) const {
    if (empty()) {
        Log::error("Image: nothing to write to '" + path + "' (empty picture)");
        return false;
    }
    std::vector<std::uint8_t> expanded;
    if (format_ == PixelFormat::Alpha8) {
        // The PNG gets four channels, so a mask is widened first: colours stay 255 and every
        // fourth byte takes the alpha. For RGBA pictures expanded stays empty and pixels_ is
        // written directly.
        expanded.assign(pixels_.size() * 4, 255);
        for (std::size_t i = 0; i < pixels_.size(); ++i)
            expanded[i * 4 + 3] = pixels_[i];
    }
    const std::uint8_t* rgba = expanded.empty() ? pixels_.data() : expanded.data();
    if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba, width_ * 4)) {
        Log::error("Image: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace skid
