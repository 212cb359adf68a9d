/*
 * Scales each frame's turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "frontend/options/SimpleRotation.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Transform.hpp"

void SimpleRotation::onFrame() {
    transform().rotate(dir * (context().time.frameTime * static_cast<float>(speed)), skid::Space::World);
}
