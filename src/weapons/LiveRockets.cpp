/*
 * Holds references to rockets and drops the dead ones whenever the list is asked for, so a rocket
 * need not sign off when destroyed.
 */
#include "weapons/LiveRockets.hpp"

#include <algorithm>

#include "weapons/Rocket.hpp"

void LiveRockets::add(Rocket& rocket) {
    rockets_.emplace_back(&rocket);
}

const std::vector<skid::Ref<Rocket>>& LiveRockets::all() {
    std::erase_if(rockets_, [](const skid::Ref<Rocket>& r) { return !r; });
    return rockets_;
}
