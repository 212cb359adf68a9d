// Any text as a key, button or axis name: the lookups never crash, and a name that finds a key
// finds it again through that key's reported name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.hpp"
#include "input/KeyLookup.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/devices/KeyId.hpp"
#include "platform/engine/Log.hpp"

namespace {

using skid::fuzz::require;

// Built on the first call and never freed. The same object serves every input, so state set by one
// call can carry into the next.
skid::InputDevices& devices() {
    static skid::InputDevices* input = [] {
        skid::Log::setLevel(skid::LogLevel::Off);
        auto* made = new skid::InputDevices();
        made->connectGamepad(7, "Fuzz Pad");
        made->beginFrame(1.0f / 60.0f);
        return made;
    }();
    return *input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    skid::InputDevices& input = devices();

    const skid::KeyId key = skid::keyIdFromName(name);
    // Both lookups must agree on misses too: a name unknown to one has to give None in the other.
    require(KeyLookup::FindTheKeyId(name) == key);
    if (key != skid::KeyId::None) {
        const std::string_view reported = skid::keyName(key);
        require(!reported.empty());
        // The keys are compared, not the texts, so a second spelling of a key passes as long as
        // the reported name leads back to the same key.
        require(skid::keyIdFromName(reported) == key);
    }
    const skid::KeyId typed = skid::keyIdFromInputName(name);
    require(typed == skid::KeyId::None || !skid::keyName(typed).empty());

    input.setAxis(name, 0.5f);
    const float raw = input.axisRaw(name);
    require(raw >= -1.0f && raw <= 1.0f);
    const float smoothed = input.axis(name);
    require(smoothed >= -1.0f && smoothed <= 1.0f);
    // The answers are dropped: these two calls only have to return.
    input.keyHeld(name);
    input.buttonDown(name);
    return 0;
}
