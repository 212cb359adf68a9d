#pragma once
// A UiPainter that writes down every drawing call, for tests of what the UI and the ad page draw.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiPainter.hpp"

namespace skid::test {

struct PaintCall {
    enum Kind { Fill, Image, Text } kind = Fill;
    Rect rect;
    Color color;
    std::string what;  // the sprite or the text
    TextStyle style;
};

class RecordingPainter : public UiPainter {
  public:
    std::vector<PaintCall> calls;
    // Sprite sizes the painter claims to know.
    std::vector<std::pair<std::string, Vec2>> sizes;

    void fillRect(const Rect& rect, Color color) override {
        calls.push_back({PaintCall::Fill, rect, color, {}, {}});
    }
    void drawImage(std::string_view sprite, const Rect& rect, Color tint) override {
        calls.push_back({PaintCall::Image, rect, tint, std::string(sprite), {}});
    }
    void drawText(std::string_view text, const Rect& rect, const TextStyle& style) override {
        calls.push_back({PaintCall::Text, rect, style.color, std::string(text), style});
    }
    std::optional<Vec2> imageSize(std::string_view sprite) const override {
        for (const auto& [name, size] : sizes) {
            if (name == sprite)
                return size;
        }
        return std::nullopt;
    }

    const PaintCall* find(std::string_view what) const {
        for (const auto& c : calls) {
            if (c.what == what)
                return &c;
        }
        return nullptr;
    }
    bool anyText(std::string_view fragment) const {
        for (const auto& c : calls) {
            if (c.kind == PaintCall::Text && c.what.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
};

}  // namespace skid::test
