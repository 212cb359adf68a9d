/*
 * Runs and paints one advertisement page. The owner calls update once a frame until it returns a
 * result, and draw in between to show the current state. Both work from the same elapsed time,
 * which decides the countdown, when the skip control comes alive and when the page ends.
 */
#include "platform/ads/AdPage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/devices/InputDevices.hpp"
#include "platform/ui/CanvasMapping.hpp"
#include "platform/ui/UiPainter.hpp"

namespace skid {
namespace {

TextStyle centred(float size, bool bold = false) {
    TextStyle s;
    s.size = size;
    s.align = HAlign::Center;
    s.verticalAlign = VAlign::Middle;
    s.bold = bold;
    s.wrap = true;
    return s;
}

}  // namespace

AdPage::AdPage(AdContent content, float length, float skipAfter, bool testMode)
    : content_(std::move(content)), length_(length), skipAfter_(skipAfter), testMode_(testMode) {}

// Rounds up, so 0.8 seconds left still reads 1. The slack stops a rounding error from adding a
// second: at length 15 and elapsed 4.99999 the plain difference would round up to 11, but with it
// the count is 10.
int AdPage::secondsLeft() const {
    return std::max(0, static_cast<int>(std::ceil(length_ - elapsed_ - kSlack)));
}

bool AdPage::skipRequested(const InputDevices& input, const CanvasMapping& mapping) const {
    if (input.buttonDown("Submit") || input.keyDown(KeyId::Escape))
        return true;
    for (const Pointer& p : input.pointers()) {
        // kSkipRect is in canvas units, so the pointer is converted from window coordinates before
        // the test.
        const Vec2 at = mapping.windowToCanvas(p.x, p.y);
        if (p.pressed && kSkipRect.contains(at.x, at.y))
            return true;
    }
    return false;
}

std::optional<ShowResult> AdPage::update(float dt, const InputDevices* input, const CanvasMapping& mapping) {
    // Input first: a press counts against the time the player has seen, not the time after this frame.
    if (canSkip() && input && skipRequested(*input, mapping))
        return ShowResult::Skipped;
    // A negative frame time counts as zero, so the countdown never runs backwards. Time passes
    // without an input device too; the page then just cannot be skipped.
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ + kSlack >= length_)
        return ShowResult::Finished;
    return std::nullopt;
}

void AdPage::draw(UiPainter& painter) const {
    painter.fillRect({0, 0, CanvasMapping::kWidth, CanvasMapping::kHeight}, {0.05f, 0.05f, 0.08f, 1});
    painter.drawText(content_.title, {140, 590, 1000, 90}, centred(52, true));
    painter.fillRect({240, 170, 800, 390}, content_.panel);
    painter.drawText(content_.caption, {280, 190, 720, 350}, centred(34));
    TextStyle count = centred(40, true);
    painter.drawText(std::to_string(secondsLeft()), {1160, 630, 100, 70}, count);
    const bool live = canSkip();
    painter.fillRect(kSkipRect, live ? Color{0.9f, 0.9f, 0.9f, 1} : Color{0.35f, 0.35f, 0.35f, 1});
    TextStyle skip = centred(28, live);
    skip.color = live ? Color{0.05f, 0.05f, 0.08f, 1} : Color{0.7f, 0.7f, 0.7f, 1};
    // With skipAfter_ 5 and 3.2 seconds elapsed, 1.8 rounds up to "Skip in 2".
    const int wait = std::max(1, static_cast<int>(std::ceil(skipAfter_ - elapsed_)));
    painter.drawText(live ? "Skip >" : "Skip in " + std::to_string(wait), kSkipRect, skip);
    if (testMode_) {
        TextStyle note;
        note.size = 20;
        note.color = {1, 0.8f, 0.2f, 1};
        painter.drawText("Test ad", {20, 680, 200, 30}, note);
    }
}

}  // namespace skid
