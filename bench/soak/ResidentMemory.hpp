#pragma once
// The process's resident set size, read from /proc, for watching memory grow over a long run.
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace soak {

// Bytes resident now; 0 where /proc is unavailable.
inline std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace soak
