#pragma once
// The output used headless or when no sound device opens: it plays nothing. The voice table still
// keeps every voice's state and timing, so the game and its tests see the same behaviour.
#include "platform/audio/AudioBackend.hpp"

namespace skid {

class SilentBackend final : public AudioBackend {
  public:
    std::string_view name() const override { return "silent"; }
    bool isSilent() const override { return true; }
    bool usesMix() const override { return false; }
};

}  // namespace skid
