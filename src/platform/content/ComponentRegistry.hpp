#pragma once
// Type names as scene files spell them, mapped to factories: components, data assets and the
// generators that expand compact scene descriptions. Each module registers its own types.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.hpp"
#include "platform/engine/Fields.hpp"

namespace skid {

class LoadErrors;
class Scene;

class ComponentRegistry {
  public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::shared_ptr<DataAsset>()>;
    // Runs after a scene's objects are built and before its references are bound.
    using Generator = std::function<void(Scene&, const nlohmann::json& params, LoadErrors&)>;

    template <class T>
    void registerType() {
        addType(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    // The asset's type name is T::kTypeName when it has one, otherwise what typeName() answers.
    template <class T>
    void registerAsset() {
        std::string name;
        if constexpr (requires { T::kTypeName; })
            name = std::string(T::kTypeName);
        else
            name = std::string(T().typeName());
        addAsset(std::move(name), [] { return std::make_shared<T>(); });
    }
    void registerGenerator(std::string name, Generator generator);

    // nullptr for an unknown name.
    std::unique_ptr<Component> create(std::string_view typeName) const;
    std::shared_ptr<DataAsset> createAsset(std::string_view typeName) const;
    const Generator* findGenerator(std::string_view name) const;
    bool hasType(std::string_view typeName) const { return types_.find(typeName) != types_.end(); }

    // Sorted by name.
    std::vector<std::string> typeNames() const;
    std::vector<std::string> assetNames() const;

  private:
    void addType(std::string name, ComponentFactory factory);
    void addAsset(std::string name, AssetFactory factory);

    std::map<std::string, ComponentFactory, std::less<>> types_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
    std::map<std::string, Generator, std::less<>> generators_;
};

}  // namespace skid
