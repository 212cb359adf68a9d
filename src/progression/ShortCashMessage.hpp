#pragma once
// The message that tells a buyer his cash is short. Each purchase attempt shows it (short) or hides
// it (enough), and hides it again a moment later; every attempt hides it after its own delay.
#include "platform/engine/Component.hpp"

class ShortCashMessage {
  public:
    static constexpr float kShowSeconds = 1.5f;

    // Shows or hides `message` for an attempt to pay `price` out of `cash`; true when cash is short.
    static bool answer(skid::SceneObject* message, int cash, int price);
    // Waits kShowSeconds, then hides `message`.
    static skid::TimedSequence hideLater(skid::Ref<skid::SceneObject> message);
};
