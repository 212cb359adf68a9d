#include "platform/content/ComponentRegistry.hpp"

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> out;
    out.reserve(map.size());
    for (const auto& [name, factory] : map)
        out.push_back(name);
    return out;
}

}  // namespace

void ComponentRegistry::addType(std::string name, ComponentFactory factory) {
    if (types_.count(name))
        Log::warning("Component type '" + name + "' registered twice; the later one is used");
    types_[std::move(name)] = std::move(factory);
}

void ComponentRegistry::addAsset(std::string name, AssetFactory factory) {
    if (assets_.count(name))
        Log::warning("Data asset type '" + name + "' registered twice; the later one is used");
    assets_[std::move(name)] = std::move(factory);
}

void ComponentRegistry::registerGenerator(std::string name, Generator generator) {
    if (generators_.count(name))
        Log::warning("Scene generator '" + name + "' registered twice; the later one is used");
    generators_[std::move(name)] = std::move(generator);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it != types_.end() ? it->second() : nullptr;
}

std::shared_ptr<DataAsset> ComponentRegistry::createAsset(std::string_view typeName) const {
    auto it = assets_.find(typeName);
    return it != assets_.end() ? it->second() : nullptr;
}

const ComponentRegistry::Generator* ComponentRegistry::findGenerator(std::string_view name) const {
    auto it = generators_.find(name);
    return it != generators_.end() ? &it->second : nullptr;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    return keysOf(types_);
}

std::vector<std::string> ComponentRegistry::assetNames() const {
    return keysOf(assets_);
}

}  // namespace skid
