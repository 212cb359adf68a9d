#pragma once
// The one table that turns a physical gamepad control into the numbers of the binding names
// "Joystick<n>Button<b>" and "Joystick<n>Axis<a>", and the scaling of raw axis values.
#include <cstdint>

namespace skid {

// Pads are numbered n = 1, 2, ... in the order they were connected; when one is unplugged the later
// ones move up, so pad n is always entry n - 1 of the connected list. Buttons are named for pads 1..8,
// axes for pads 1 and 2. Positions are physical (south is the bottom face button on every brand).
//
//   button b                         axis a (-1..1; triggers 0..1)
//    0  d-pad up                      1  left stick x (right +)
//    1  d-pad down                    2  left stick y (up +)
//    2  d-pad left                    3  right stick x (right +)
//    3  d-pad right                   4  right stick y (up +)
//    4  left shoulder                 5  left trigger (brake by default)
//    5  right shoulder                6  right trigger (accelerate by default)
//    6  left stick click              7  d-pad x (right +1, left -1)
//    7  right stick click             8  d-pad y (up +1, down -1)
//    8  back / select / share         9  spare, reads 0
//    9  start (pause by default)     10  spare, reads 0
//   10  guide
//   11  misc (capture / mute / share on newer pads)
//   12..15  paddles 1..4
//   16  south (confirm)
//   17  east (back)
//   18  west
//   19  north (respawn)
// The defaults steer with axis 1, brake with 5, accelerate with 6, confirm with 16, go back with
// 17, pause with 9 and respawn with 19, which is why the face buttons sit at the top of the range.
struct GamepadLayout {
    static constexpr int kDpadUp = 0;
    static constexpr int kDpadDown = 1;
    static constexpr int kDpadLeft = 2;
    static constexpr int kDpadRight = 3;
    static constexpr int kLeftShoulder = 4;
    static constexpr int kRightShoulder = 5;
    static constexpr int kLeftStick = 6;
    static constexpr int kRightStick = 7;
    static constexpr int kBack = 8;
    static constexpr int kStart = 9;
    static constexpr int kGuide = 10;
    static constexpr int kMisc = 11;
    static constexpr int kPaddle1 = 12;
    static constexpr int kSouth = 16;
    static constexpr int kEast = 17;
    static constexpr int kWest = 18;
    static constexpr int kNorth = 19;

    static constexpr int kAxisCount = 10;
    static constexpr int kLeftX = 1;
    static constexpr int kLeftY = 2;
    static constexpr int kRightX = 3;
    static constexpr int kRightY = 4;
    static constexpr int kLeftTrigger = 5;
    static constexpr int kRightTrigger = 6;
    static constexpr int kDpadX = 7;
    static constexpr int kDpadY = 8;

    static constexpr int kAxisSlots = 2;  // Joystick1Axis* and Joystick2Axis*

    // A stick reading -32768..32767 as -1..1 with both ends exact: full deflection must read 1.0,
    // not 0.99997, because the remapping screen and the throttle compare with exactly 1.
    static constexpr float stickValue(std::int16_t v) {
        return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f;
    }
    // The same with the sign turned, for the y axes that report down as positive.
    static constexpr float stickValueUp(std::int16_t v) {
        return v < 0 ? -static_cast<float>(v) / 32768.0f : -static_cast<float>(v) / 32767.0f;
    }
    // A trigger reading 0..32767 as 0..1; a stray negative reading is rest.
    static constexpr float triggerValue(std::int16_t v) {
        return v <= 0 ? 0.0f : static_cast<float>(v) / 32767.0f;
    }
};

}  // namespace skid
