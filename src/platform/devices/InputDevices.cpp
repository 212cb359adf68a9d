/*
 * Turns device events into per-frame answers about keys, axes, buttons and pointers. Key and pad
 * button state is one byte of flags apiece: feeding calls set bits, queries read them and
 * beginFrame strips the edges, so a frame must run beginFrame, events, queries in that order.
 * Names are resolved first to a KeyId or an AxisRef, and KeyIds of pad buttons lead to the pad's
 * own bytes. Smoothed axes are computed lazily, at the first smoothed read of a frame or else when
 * the next frame begins.
 */
#include "platform/devices/InputDevices.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// kHeld survives from frame to frame; kDown and kUp are edges that last until the next beginFrame.
// A tap inside one frame takes a byte from 0 to 3, then to 6 on release, and beginFrame brings it
// back to 0.
constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kDown = 2;
constexpr std::uint8_t kUp = 4;

// A press that went down this frame counts as held for the whole frame even when its release came
// in the same batch of events: a 10 ms tap falls between two frames about as often as not.
constexpr bool heldThisFrame(std::uint8_t flags) {
    return flags & (kHeld | kDown);
}

struct AxisRef {
    enum Kind { Unknown, Virtual, PadAxis, MouseX, MouseY, Scroll, Key } kind = Unknown;
    int index = 0;  // virtual axis, or pad slot
    int axis = 0;   // pad axis 1..10
    KeyId key = KeyId::None;
};

const std::unordered_map<std::string_view, AxisRef>& namedAxes() {
    static const auto table = [] {
        // The map's keys are views, so the generated names need storage that lives as long as the
        // map. This array is static and never resized, which keeps the characters in place.
        static std::array<std::string, GamepadLayout::kAxisSlots * GamepadLayout::kAxisCount> padNames;
        std::unordered_map<std::string_view, AxisRef> t;
        // The numbers 0 to 3 must match the order of VirtualAxis: virtualRaw switches on them and
        // they index virtualSmoothed_.
        t.emplace("Horizontal", AxisRef{AxisRef::Virtual, 0});
        t.emplace("Vertical", AxisRef{AxisRef::Virtual, 1});
        t.emplace("Left", AxisRef{AxisRef::Virtual, 2});
        t.emplace("Right", AxisRef{AxisRef::Virtual, 3});
        t.emplace("Mouse X", AxisRef{AxisRef::MouseX});
        t.emplace("Mouse Y", AxisRef{AxisRef::MouseY});
        t.emplace("Mouse ScrollWheel", AxisRef{AxisRef::Scroll});
        int i = 0;
        for (int slot = 0; slot < GamepadLayout::kAxisSlots; ++slot) {
            for (int a = 1; a <= GamepadLayout::kAxisCount; ++a) {
                padNames[i] = "Joystick" + std::to_string(slot + 1) + "Axis" + std::to_string(a);
                t.emplace(padNames[i++], AxisRef{AxisRef::PadAxis, slot, a});
            }
        }
        return t;
    }();
    return table;
}

AxisRef parseAxis(std::string_view name) {
    const auto& table = namedAxes();
    if (auto it = table.find(name); it != table.end())
        return it->second;
    if (KeyId key = keyIdFromName(name); key != KeyId::None)
        return AxisRef{AxisRef::Key, 0, 0, key};
    return {};
}

float sanitized(float v, float lo, float hi) {
    // std::clamp would let a NaN through, since comparisons with it are false.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, lo, hi);
}

// Rescales the range beyond the dead zone so the output starts at 0 there instead of jumping. With
// dead 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -1 still gives -1. dead must stay
// below 1.
float deadZoned(float v, float dead) {
    float m = std::fabs(v);
    if (m < dead)
        return 0.0f;
    float scaled = std::min((m - dead) / (1.0f - dead), 1.0f);
    return v < 0 ? -scaled : scaled;
}

// Snap to 0 on reversal, so a quick left-to-right flick does not drift through the centre.
float smoothToward(float value, float target, float maxDelta) {
    if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f))
        value = 0.0f;
    // Landing on the target once it is within one step keeps the value from swinging around it.
    if (std::fabs(target - value) <= maxDelta)
        return target;
    return value + (target > value ? maxDelta : -maxDelta);
}

// The source with the largest magnitude wins; the earlier one on a tie.
void strongest(float& best, float candidate) {
    if (std::fabs(candidate) > std::fabs(best))
        best = candidate;
}

bool isDpad(int button) {
    return button == GamepadLayout::kDpadUp || button == GamepadLayout::kDpadDown ||
           button == GamepadLayout::kDpadLeft || button == GamepadLayout::kDpadRight;
}

constexpr KeyId kSubmitKeys[] = {KeyId::Return, KeyId::KeypadEnter, KeyId::Space};

}  // namespace

void InputDevices::beginFrame(float dt) {
    // The ending frame's smoothing must run before anything is cleared, because it reads raw
    // values that still count this frame's taps.
    if (!smoothedFresh_)
        advanceSmoothing(frameDt_);
    for (auto& f : keys_)
        f &= kHeld;
    for (auto& pad : pads_) {
        for (auto& f : pad.buttons)
            f &= kHeld;
        // A tapped direction counted as deflection through its kDown bit; with that bit gone the
        // axes have to be worked out again.
        updateDpadAxes(pad);
    }
    anyDown_ = false;
    mouseDx_ = mouseDy_ = scroll_ = 0;
    // Fingers lifted last frame have been listed once with released set and can go. The mouse
    // entry stays, held or not.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id != kMousePointer && !p.held; });
    for (auto& p : pointers_)
        p.pressed = p.released = false;
    frameDt_ = (std::isnan(dt) || dt < 0) ? 0.0f : dt;
    smoothedFresh_ = false;
}

// Finds the flag byte behind a KeyId; None and out-of-range values read 0. Pad buttons live in
// Pad, so their state moves with the pad when an earlier one is unplugged. Joystick2Button16 has
// index 180: 180 - 144 = 36, which is slot 1, button 16.
std::uint8_t InputDevices::keyFlags(KeyId key) const {
    int i = keyIndex(key);
    if (i <= 0 || i >= kKeyIdCount || isAnyPadButton(key))
        return 0;
    if (isPadButton(key)) {
        int idx = i - keyIndex(KeyId::Joystick1Button0);
        std::size_t slot = static_cast<std::size_t>(idx / kPadButtonsPerPad);
        return slot < pads_.size() ? pads_[slot].buttons[idx % kPadButtonsPerPad] : 0;
    }
    return keys_[i];
}

bool InputDevices::keyHeld(KeyId key) const {
    return heldThisFrame(keyFlags(key));
}
bool InputDevices::keyDown(KeyId key) const {
    return keyFlags(key) & kDown;
}
bool InputDevices::keyUp(KeyId key) const {
    return keyFlags(key) & kUp;
}

bool InputDevices::keyByName(std::string_view name, std::uint8_t flag) const {
    KeyId key = keyIdFromInputName(name);
    if (key == KeyId::None)
        warnOnce("input: no key named \"", name, "\"; it is never pressed");
    return keyFlags(key) & flag;
}

bool InputDevices::keyHeld(std::string_view name) const {
    return keyByName(name, kHeld | kDown);
}
bool InputDevices::keyDown(std::string_view name) const {
    return keyByName(name, kDown);
}
bool InputDevices::keyUp(std::string_view name) const {
    return keyByName(name, kUp);
}

KeyId InputDevices::lowestKeyDown() const {
    // Quick way out for frames without a press. It relies on anyDown_ being set along with every
    // kDown bit that a KeyId can reach.
    if (!anyDown_)
        return KeyId::None;
    for (KeyId key : allKeyIds()) {
        if (keyDown(key))
            return key;
    }
    return KeyId::None;
}

KeyId InputDevices::lowestKeyHeld() const {
    for (KeyId key : allKeyIds()) {
        if (keyHeld(key))
            return key;
    }
    return KeyId::None;
}

float InputDevices::virtualRaw(int axis) const {
    auto held = [this](KeyId a, KeyId b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
    switch (axis) {
        case kLeft:
            return held(KeyId::LeftArrow, KeyId::A);
        case kRight:
            return held(KeyId::RightArrow, KeyId::D);
        case kHorizontal:
        case kVertical: {
            bool h = axis == kHorizontal;
            float v = h ? held(KeyId::RightArrow, KeyId::D) - held(KeyId::LeftArrow, KeyId::A)
                        : held(KeyId::UpArrow, KeyId::W) - held(KeyId::DownArrow, KeyId::S);
            int stick = (h ? GamepadLayout::kLeftX : GamepadLayout::kLeftY) - 1;
            int dpad = (h ? GamepadLayout::kDpadX : GamepadLayout::kDpadY) - 1;
            // Opposite keys have cancelled to 0 by now, leaving the pads to decide. Otherwise keys
            // win ties: with D held (1) and a stick fully left (-1) the result stays 1.
            for (const auto& pad : pads_) {
                strongest(v, deadZoned(pad.raw[stick], kStickDeadZone));
                strongest(v, pad.raw[dpad]);
            }
            return v;
        }
        default:
            return 0.0f;
    }
}

float InputDevices::axisRaw(std::string_view name) const {
    AxisRef ref = parseAxis(name);
    switch (ref.kind) {
        case AxisRef::Virtual:
            return virtualRaw(ref.index);
        case AxisRef::PadAxis: {
            std::size_t slot = static_cast<std::size_t>(ref.index);
            return slot < pads_.size() ? pads_[slot].raw[ref.axis - 1] : 0.0f;
        }
        case AxisRef::MouseX:
            return mouseDx_ * kMouseAxisPerPixel;
        case AxisRef::MouseY:
            // Window y grows downward, the axis upward.
            return -mouseDy_ * kMouseAxisPerPixel;
        case AxisRef::Scroll:
            return scroll_ * kScrollPerNotch;
        case AxisRef::Key:
            return keyHeld(ref.key) ? 1.0f : 0.0f;
        case AxisRef::Unknown:
            break;
    }
    warnOnce("input: no axis named \"", name, "\"; it reads 0");
    return 0.0f;
}

// Virtual and pad axes return the smoothed copy once settle has brought it up to date; mouse,
// wheel, key and unknown names fall through to axisRaw.
float InputDevices::axis(std::string_view name) const {
    AxisRef ref = parseAxis(name);
    if (ref.kind == AxisRef::Virtual) {
        settle();
        return virtualSmoothed_[ref.index];
    }
    if (ref.kind == AxisRef::PadAxis) {
        settle();
        std::size_t slot = static_cast<std::size_t>(ref.index);
        return slot < pads_.size() ? pads_[slot].smoothed[ref.axis - 1] : 0.0f;
    }
    return axisRaw(name);
}

// Whichever axis is read first, all of them advance together and only once per frame. An event fed
// after that read reaches the smoothed values in the next frame.
void InputDevices::settle() const {
    if (smoothedFresh_)
        return;
    advanceSmoothing(frameDt_);
    smoothedFresh_ = true;
}

// It is const because queries trigger it, so the arrays it writes are mutable. At 60 frames per
// second the step is 3 / 60 = 0.05, or 20 frames from 0 to 1. Pad axes follow their raw value
// without the dead zone that virtual axes apply to sticks.
void InputDevices::advanceSmoothing(float dt) const {
    float step = kSmoothingRate * dt;
    for (int i = 0; i < kVirtualAxisCount; ++i) {
        virtualSmoothed_[i] = smoothToward(virtualSmoothed_[i], virtualRaw(i), step);
    }
    for (const auto& pad : pads_) {
        for (int a = 0; a < GamepadLayout::kAxisCount; ++a) {
            pad.smoothed[a] = smoothToward(pad.smoothed[a], pad.raw[a], step);
        }
    }
}

void InputDevices::resetAxes() {
    // With kHeld gone, a release event that arrives later finds nothing to release and raises no
    // kUp. The pointers are left as they are.
    keys_.fill(0);
    for (auto& pad : pads_) {
        pad.buttons.fill(0);
        pad.raw.fill(0.0f);
        pad.smoothed.fill(0.0f);
    }
    virtualSmoothed_.fill(0.0f);
    anyDown_ = false;
    mouseDx_ = mouseDy_ = scroll_ = 0;
    // Counts this frame's smoothing as done, so input fed later in the same frame cannot move the
    // smoothed axes off 0 yet.
    smoothedFresh_ = true;
}

// Submit is checked source by source, so buttonUp can be true while another of its keys is still
// held. Other names go through keyIdFromName alone: "Space" works here, the input name "space"
// does not.
bool InputDevices::buttonByName(std::string_view name, std::uint8_t flag) const {
    if (name == "Submit") {
        for (KeyId k : kSubmitKeys) {
            if (keyFlags(k) & flag)
                return true;
        }
        for (int n = 1; n <= std::min(gamepadCount(), kPadButtonSlots); ++n) {
            if (keyFlags(padButtonKey(n, GamepadLayout::kSouth)) & flag)
                return true;
        }
        return false;
    }
    KeyId key = keyIdFromName(name);
    if (key == KeyId::None)
        warnOnce("input: no button named \"", name, "\"; it is never pressed");
    return keyFlags(key) & flag;
}

bool InputDevices::buttonHeld(std::string_view name) const {
    return buttonByName(name, kHeld | kDown);
}
bool InputDevices::buttonDown(std::string_view name) const {
    return buttonByName(name, kDown);
}
bool InputDevices::buttonUp(std::string_view name) const {
    return buttonByName(name, kUp);
}

std::vector<std::string> InputDevices::connectedGamepads() const {
    std::vector<std::string> names;
    names.reserve(pads_.size());
    for (const auto& pad : pads_)
        names.push_back(pad.name);
    return names;
}

// Returns true only for a new press. A repeated down event for something already held changes
// nothing, so key repeat raises no further edges.
bool InputDevices::pressFlags(std::uint8_t& flags) {
    if (flags & kHeld)
        return false;
    flags |= kHeld | kDown;
    return true;
}

// kDown is kept, so a press and release within one frame still reads as down and held until
// beginFrame.
void InputDevices::releaseFlags(std::uint8_t& flags) {
    if (!(flags & kHeld))
        return;
    flags = static_cast<std::uint8_t>((flags & ~kHeld) | kUp);
}

void InputDevices::setKey(KeyId key, bool down) {
    int i = keyIndex(key);
    if (i <= 0 || i >= kKeyIdCount || isAnyPadButton(key))
        return;
    if (isPadButton(key)) {
        int idx = i - keyIndex(KeyId::Joystick1Button0);
        int slot = idx / kPadButtonsPerPad;
        if (static_cast<std::size_t>(slot) >= pads_.size()) {
            Log::warning("input: " + std::string(keyName(key)) + " pressed with no gamepad " +
                         std::to_string(slot + 1) + " connected");
            return;
        }
        setPadButton(pads_[slot], slot, idx % kPadButtonsPerPad, down);
        return;
    }
    if (down) {
        if (pressFlags(keys_[i]))
            anyDown_ = true;
    } else {
        releaseFlags(keys_[i]);
    }
    // The first mouse button also drives the mouse pointer; comparing with p.held keeps repeated
    // events from raising an edge twice.
    if (key == KeyId::Mouse0) {
        Pointer& p = mousePointer();
        if (down && !p.held)
            p.pressed = true;
        if (!down && p.held)
            p.released = true;
        p.held = down;
    }
}

// Stops before Joystick1Button0, so pad buttons and fingers are untouched. Going through setKey
// gives each released key its kUp edge.
void InputDevices::releaseKeys() {
    for (int i = 1; i < keyIndex(KeyId::Joystick1Button0); ++i) {
        if (keys_[i] & kHeld)
            setKey(static_cast<KeyId>(i), false);
    }
    // Needed when resetAxes has cleared the flags of Mouse0 while the pointer was held: the loop
    // above then skips that key.
    for (auto& p : pointers_) {
        if (p.id == kMousePointer && p.held) {
            p.held = false;
            p.released = true;
        }
    }
}

// Creates the mouse entry on first use, at the last known position. The reference holds only until
// pointers_ gains or loses an entry.
Pointer& InputDevices::mousePointer() {
    for (auto& p : pointers_) {
        if (p.id == kMousePointer)
            return p;
    }
    Pointer p;
    p.id = kMousePointer;
    p.x = mousePos_.x;
    p.y = mousePos_.y;
    pointers_.insert(pointers_.begin(), p);
    return pointers_.front();
}

void InputDevices::moveMouse(float x, float y, float dx, float dy) {
    mousePos_ = {x, y};
    mouseDx_ += dx;
    mouseDy_ += dy;
    Pointer& p = mousePointer();
    p.x = x;
    p.y = y;
}

void InputDevices::scrollMouse(float notches) {
    if (!std::isnan(notches))
        scroll_ += notches;
}

// Do not keep the result across a connect or disconnect, which can move the elements of pads_.
InputDevices::Pad* InputDevices::findPad(int device) {
    for (auto& pad : pads_) {
        if (pad.device == device)
            return &pad;
    }
    return nullptr;
}

bool InputDevices::connectGamepad(int device, std::string_view name) {
    if (findPad(device))
        return false;
    Pad pad;
    pad.device = device;
    pad.name = name.empty() ? "Gamepad" : std::string(name);
    pads_.push_back(std::move(pad));
    Log::info("input: gamepad \"" + pads_.back().name + "\" connected as Joystick" +
              std::to_string(pads_.size()));
    return true;
}

// Later pads shift down one slot together with their buttons and axes: of three pads, removing the
// first turns Joystick2 into Joystick1.
void InputDevices::disconnectGamepad(int device) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [device](const Pad& p) { return p.device == device; });
    if (it == pads_.end())
        return;
    Log::info("input: gamepad \"" + it->name + "\" disconnected (was Joystick" +
              std::to_string(it - pads_.begin() + 1) + ")");
    pads_.erase(it);
}

void InputDevices::setPadButton(Pad& pad, int slot, int button, bool down) {
    if (button < 0 || button >= kPadButtonsPerPad)
        return;
    if (down) {
        // Pads beyond kPadButtonSlots keep their button state and feed the virtual axes, but no
        // KeyId names their buttons, so they leave anyDown_ alone.
        if (pressFlags(pad.buttons[button]) && slot < kPadButtonSlots)
            anyDown_ = true;
    } else {
        releaseFlags(pad.buttons[button]);
    }
    if (isDpad(button))
        updateDpadAxes(pad);
}

// Derived from the four button flags, so it must run after each change to them. Opposite
// directions cancel to 0.
void InputDevices::updateDpadAxes(Pad& pad) {
    auto held = [&pad](int b) { return heldThisFrame(pad.buttons[b]) ? 1.0f : 0.0f; };
    pad.raw[GamepadLayout::kDpadX - 1] = held(GamepadLayout::kDpadRight) - held(GamepadLayout::kDpadLeft);
    pad.raw[GamepadLayout::kDpadY - 1] = held(GamepadLayout::kDpadUp) - held(GamepadLayout::kDpadDown);
}

void InputDevices::setGamepadButton(int device, int button, bool down) {
    Pad* pad = findPad(device);
    if (!pad)
        return;
    setPadButton(*pad, static_cast<int>(pad - pads_.data()), button, down);
}

void InputDevices::setGamepadAxis(int device, int axis, float value) {
    Pad* pad = findPad(device);
    if (!pad || axis < 1 || axis > GamepadLayout::kAxisCount)
        return;
    pad->raw[axis - 1] = sanitized(value, -1.0f, 1.0f);
}

bool InputDevices::setAxis(std::string_view name, float value) {
    AxisRef ref = parseAxis(name);
    if (ref.kind != AxisRef::PadAxis) {
        Log::warning("input: \"" + std::string(name) + "\" is not a settable gamepad axis");
        return false;
    }
    if (static_cast<std::size_t>(ref.index) >= pads_.size()) {
        Log::warning("input: " + std::string(name) + " set with no gamepad " + std::to_string(ref.index + 1) +
                     " connected");
        return false;
    }
    pads_[ref.index].raw[ref.axis - 1] = sanitized(value, -1.0f, 1.0f);
    return true;
}

// Skips lifted entries, so a finger that taps twice in one frame gets a second pointer instead of
// reviving the first.
Pointer* InputDevices::heldFinger(std::int64_t finger) {
    for (auto& p : pointers_) {
        if (p.id != kMousePointer && p.finger == finger && p.held)
            return &p;
    }
    return nullptr;
}

void InputDevices::touchDown(std::int64_t finger, float x, float y) {
    // A repeated down for a held finger is only a move and raises no new press.
    if (Pointer* p = heldFinger(finger)) {
        p->x = x;
        p->y = y;
        return;
    }
    // Takes the lowest free id. An entry lifted this frame is still listed and blocks its id:
    // after lone pointer 1 lifts, a new touch gets 2 in the same frame but 1 in the next.
    int id = 1;
    while (std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; }))
        ++id;
    Pointer p;
    p.id = id;
    p.x = x;
    p.y = y;
    p.held = true;
    p.pressed = true;
    p.finger = finger;
    pointers_.push_back(p);
}

void InputDevices::touchMove(std::int64_t finger, float x, float y) {
    if (Pointer* p = heldFinger(finger)) {
        p->x = x;
        p->y = y;
    }
}

void InputDevices::touchUp(std::int64_t finger, float x, float y) {
    if (Pointer* p = heldFinger(finger)) {
        p->x = x;
        p->y = y;
        p->held = false;
        p->released = true;
    }
}

// One set serves keys, axes and buttons, so a name is logged once in total, whichever query met it
// first.
void InputDevices::warnOnce(std::string_view before, std::string_view name, std::string_view after) const {
    // "" means unbound, which is normal; everything else is a set-up fault worth one line, not one a frame.
    if (name.empty() || name == "None" || warned_.contains(name))
        return;
    warned_.emplace(name);
    Log::warning(std::string(before) + std::string(name) + std::string(after));
}

}  // namespace skid
