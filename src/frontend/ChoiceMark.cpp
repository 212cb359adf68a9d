/*
 * Turns an option button's mark on when the stored setting, written as text, equals the button's
 * value; without a store or a stored key the mark goes off.
 */
#include "frontend/ChoiceMark.hpp"

#include <variant>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

std::string asText(const skid::SettingValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v))
        return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    // A float is written with six decimals, so 0.5 compares as "0.500000".
    return std::to_string(std::get<float>(v));
}

}  // namespace

void ChoiceMark::refresh() {
    if (!mark)
        return;
    const skid::SettingsStore* store = context().store;
    const std::optional<skid::SettingValue> stored = store ? store->find(key) : std::nullopt;
    mark->setActive(stored && asText(*stored) == value);
}

void ChoiceMark::refreshAll(skid::Scene& scene) {
    for (ChoiceMark* m : scene.findComponents<ChoiceMark>())
        m->refresh();
}
