/*
 * Checks the set-up records twice over: as code builds them, with their defaults, and as the asset
 * library reads them from the fixture folder. SetUp registers the progression types before a test
 * body runs, and dataAs then turns an asset name into a typed record using that registry. A
 * loading test asserts the record before reading it, so a failed load ends the test instead of
 * dereferencing nothing.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetLibrary.hpp"
#include "progression/InventoryCar.hpp"
#include "progression/InventoryGlobalPrefs.hpp"
#include "progression/ProgressionTypes.hpp"

namespace {

class SetupRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { registerProgressionTypes(registry); }

    skid::EngineContext context;
    skid::ComponentRegistry registry;
    // Needs context and registry to be declared above it, since members are initialised in
    // declaration order and this one is built from both.
    skid::AssetLibrary assets{context, registry,
                              std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/setup"};
};

TEST_F(SetupRecordsTest, FreshRecordsStartWithCountdownAndLapsOnAndNoCatalogues) {
    InventoryCar cars;
    EXPECT_TRUE(cars.b_Countdown);
    EXPECT_TRUE(cars.b_LapCounter);
    EXPECT_FALSE(cars.b_mobile);
    EXPECT_TRUE(cars.inventoryItem.empty());
    EXPECT_TRUE(InventoryGlobalPrefs().inventoryItem.empty());
}

TEST_F(SetupRecordsTest, CatalogueAssetLoadsWithTemplatesByPlayerSlot) {
    auto cars = assets.dataAs<InventoryCar>("InventoryCar");
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->inventoryItem.size(), 2u);
    ASSERT_EQ(cars->inventoryItem[0].Cars.size(), 2u);
    EXPECT_EQ(cars->inventoryItem[0].Cars[0]->name(), "Car_Red");
    EXPECT_EQ(cars->inventoryItem[0].Cars[1]->name(), "Car_Blue");
    EXPECT_FALSE(cars->inventoryItem[1].Cars[0]) << "an entry may be empty";
    EXPECT_TRUE(cars->b_mobile);
    EXPECT_FLOAT_EQ(cars->mobileMaxSpeedOffset, 0.5f);
    EXPECT_TRUE(cars->b_Countdown) << "fields the asset leaves out keep their defaults";
}

TEST_F(SetupRecordsTest, GlobalPrefsAssetLoadsItsFirstEntry) {
    auto prefs = assets.dataAs<InventoryGlobalPrefs>("InventoryGlobalPrefs");
    ASSERT_TRUE(prefs);
    ASSERT_EQ(prefs->inventoryItem.size(), 1u);
    EXPECT_TRUE(prefs->inventoryItem[0].b_TestMode);
    EXPECT_EQ(prefs->inventoryItem[0].list_playerType, (std::vector<bool>{true, false}));
    EXPECT_FALSE(prefs->inventoryItem[0].Canvas_TestMode);
}

}  // namespace
