#pragma once
// The local advertisement: a full-screen page for the game's own tracks and cars with a title, a
// coloured picture panel, a countdown and a skip control that comes alive after a few seconds. It
// ends Finished when the countdown runs out and Skipped when the player skips (a click or touch on the
// control, or the Submit or Escape keys).
#include <optional>
#include <string>

#include "platform/ads/ShowResult.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

class CanvasMapping;
class InputDevices;
class UiPainter;

struct AdContent {
    std::string title;
    std::string caption;
    Color panel;
};

class AdPage {
  public:
    static constexpr Rect kSkipRect{1020, 40, 220, 64};
    // Frame times that add up to a limit exactly must not miss it by a rounding.
    static constexpr float kSlack = 1e-4f;

    AdPage(AdContent content, float length, float skipAfter, bool testMode);

    // Advances the page by `dt` and reads this frame's input; the result once the page has ended.
    std::optional<ShowResult> update(float dt, const InputDevices* input, const CanvasMapping& mapping);
    void draw(UiPainter& painter) const;

    float elapsed() const { return elapsed_; }
    bool canSkip() const { return elapsed_ + kSlack >= skipAfter_; }
    // Whole seconds left, as the countdown shows them.
    int secondsLeft() const;

  private:
    bool skipRequested(const InputDevices& input, const CanvasMapping& mapping) const;

    AdContent content_;
    float length_;
    float skipAfter_;
    bool testMode_;
    float elapsed_ = 0;
};

}  // namespace skid
