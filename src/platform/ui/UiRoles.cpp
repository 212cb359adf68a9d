/*
 * Tells whether a component is of a given UI class from a bit mask kept per concrete class. The
 * first component of a class is tested against the roles with dynamic_cast, and later ones cost a
 * map lookup and a bit test. A new role has to be added to roleBit, to rolesOf and to the
 * instantiations at the end.
 */
#include "platform/ui/UiRoles.hpp"

#include <type_traits>

#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace skid {
namespace {

template <class T, class... Roles>
constexpr std::uint32_t bitOf() {
    // The fold moves the bit one place per role, so the second role, Text, gets 2. A type not in
    // the list yields 0, which the static_assert in as rejects.
    std::uint32_t bit = 1, out = 0;
    ((out |= std::is_same_v<T, Roles> ? bit : 0, bit <<= 1), ...);
    return out;
}

template <class T>
constexpr std::uint32_t roleBit() {
    return bitOf<T, Picture, Text, Selectable, Slider, Toggle, PointerTrigger, PanelGroup, MenuFocus,
                 UiRect>();
}

template <class T>
std::uint32_t bitIf(const Component& c) {
    return dynamic_cast<const T*>(&c) ? roleBit<T>() : 0;
}

}  // namespace

std::uint32_t UiRoles::rolesOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (auto it = known_.find(type); it != known_.end())
        return it->second;
    // A class also gets the bit of a role it derives from, so a mask may hold several.
    const std::uint32_t roles = bitIf<Picture>(c) | bitIf<Text>(c) | bitIf<Selectable>(c) | bitIf<Slider>(c) |
                                bitIf<Toggle>(c) | bitIf<PointerTrigger>(c) | bitIf<PanelGroup>(c) |
                                bitIf<MenuFocus>(c) | bitIf<UiRect>(c);
    known_.emplace(type, roles);
    return roles;
}

template <class T>
T* UiRoles::as(Component& c) {
    static_assert(roleBit<T>() != 0, "not a UI role");
    // The bit was set by a successful dynamic_cast for this same class, which is what makes the
    // static_cast valid.
    return rolesOf(c) & roleBit<T>() ? static_cast<T*>(&c) : nullptr;
}

// The body of as is visible only in this source file, so other files can link only against the
// roles instantiated here.
template Picture* UiRoles::as<Picture>(Component&);
template Text* UiRoles::as<Text>(Component&);
template Selectable* UiRoles::as<Selectable>(Component&);
template Slider* UiRoles::as<Slider>(Component&);
template Toggle* UiRoles::as<Toggle>(Component&);
template PointerTrigger* UiRoles::as<PointerTrigger>(Component&);
template PanelGroup* UiRoles::as<PanelGroup>(Component&);
template MenuFocus* UiRoles::as<MenuFocus>(Component&);
template UiRect* UiRoles::as<UiRect>(Component&);

}  // namespace skid
