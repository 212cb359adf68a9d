#pragma once
// A keyed float curve set in scene files, evaluated at a time value.
#include <vector>

namespace skid {

class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;
};

}  // namespace skid
