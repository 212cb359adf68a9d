/*
 * Books the removal once, at start, so no frame code is needed.
 */
#include "weapons/destroy.hpp"

#include "platform/engine/Scene.hpp"

void destroy::onStart() {
    scene().destroy(object(), kSeconds);
}
