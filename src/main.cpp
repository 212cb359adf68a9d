#include "platform/engine/Log.hpp"

int main() {
    skid::Log::info("Skidline");
    return 0;
}
