#pragma once
// Turns a stored binding name into a key: the one rule every reader of the keyboard bindings uses.
#include <string_view>

#include "platform/devices/KeyId.hpp"

class KeyLookup {
  public:
    // The first key, in ascending KeyId order, whose name equals `storedName` exactly; None when
    // there is none. "" (unbound) gives None quietly; any other unknown name also logs a line.
    static skid::KeyId FindTheKeyId(std::string_view storedName);
};
