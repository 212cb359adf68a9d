// Every scene of the build order, every prefab and every data asset the game ships loads without a
// single load error, with the same types the executable registers.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameTypes.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"

namespace {

namespace fs = std::filesystem;

class ShippedContentTest : public ::testing::Test {
  protected:
    ShippedContentTest() {
        skid::registerPlatformTypes(registry);
        registerGameTypes(registry);
    }
    static std::vector<std::string> namesIn(const char* folder) {
        std::vector<std::string> out;
        const fs::path dir = root / folder;
        if (!fs::exists(dir))
            return out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() == ".json")
                out.push_back(e.path().stem().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string firstError(const skid::LoadErrors& e) {
        return e.empty() ? "" : e.list().front().text();
    }

    static inline const fs::path root = fs::path(SKID_SOURCE_DIR) / "assets";
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::AssetLibrary assets{context, registry, root};
};

TEST_F(ShippedContentTest, BuildOrderStartsWithTitleAndMenuAndEverySceneLoadsCleanly) {
    skid::LoadErrors order = assets.loadBuildOrder();
    EXPECT_TRUE(order.empty()) << firstError(order);
    ASSERT_GE(assets.buildOrder().size(), 2u);
    EXPECT_EQ(assets.sceneNameAt(0), "Title");
    EXPECT_EQ(assets.sceneNameAt(1), "Menu");
    for (const std::string& name : assets.buildOrder()) {
        skid::SceneLoadResult r = assets.loadScene(name);
        EXPECT_TRUE(r.scene) << name;
        EXPECT_TRUE(r.errors.empty()) << firstError(r.errors);
    }
}

TEST_F(ShippedContentTest, EveryPrefabAndDataAssetLoadsCleanly) {
    for (const std::string& name : namesIn("prefabs")) {
        skid::LoadErrors errors;
        EXPECT_NE(assets.prefab(name, errors), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << firstError(errors);
    }
    for (const std::string& name : namesIn("data")) {
        skid::LoadErrors errors;
        EXPECT_NE(assets.data(name, errors), nullptr) << name;
        EXPECT_TRUE(errors.empty()) << firstError(errors);
    }
}

}  // namespace
