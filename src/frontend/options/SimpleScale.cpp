/*
 * Moves tmpTime from 0 to 1 while startAnimation is set and uses it to read both scale curves; at
 * speed 2 the run takes half a second.
 */
#include "frontend/options/SimpleScale.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"

void SimpleScale::describe(skid::Fields& f) {
    f("speed", speed)("curveX", curveX)("curveY", curveY)("tmpTime", tmpTime);
    f("targetWidget", targetWidget)("startAnimation", startAnimation);
}

void SimpleScale::onFrame() {
    if (!startAnimation)
        return;
    tmpTime = skid::moveTowards(tmpTime, 1, context().time.frameTime * static_cast<float>(speed));
    if (targetWidget)
        targetWidget->transform().setLocalScale({curveX(tmpTime), curveY(tmpTime), 1});
    // The exact comparison works because moveTowards lands on its target instead of passing it.
    if (tmpTime == 1)
        startAnimation = false;
}
