#pragma once
// A property a fuzz target checks: libFuzzer reports an abort as a crash, with the input that made it.
#include <cstdlib>

namespace skid::fuzz {

inline void require(bool holds) {
    if (!holds)
        std::abort();
}

}  // namespace skid::fuzz
