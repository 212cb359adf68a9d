/*
 * Looks up a stored name among the key names and warns when a binding matches none.
 */
#include "input/KeyLookup.hpp"

#include <string>

#include "platform/engine/Log.hpp"

skid::KeyId KeyLookup::FindTheKeyId(std::string_view storedName) {
    if (storedName.empty())
        return skid::KeyId::None;
    const skid::KeyId key = skid::keyIdFromName(storedName);
    // "None" is a valid way to ask for no key, so it gives None without a warning.
    if (key == skid::KeyId::None && storedName != "None") {
        skid::Log::warning("Input binding '" + std::string(storedName) +
                           "' names no key (names are case-sensitive, axes are not keys): the action "
                           "stays unbound on the keyboard");
    }
    return key;
}
