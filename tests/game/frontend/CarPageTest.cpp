// The shipped car page: the real car models on their pivots, the lock display and the purchase.
#include <gtest/gtest.h>

#include "frontend/CarSelection.hpp"
#include "game/frontend/MenuFixture.hpp"
#include "progression/HistoryMaker.hpp"
#include "vehicle/CarController.hpp"

namespace frontend_test {
namespace {

class CarPageTest : public MenuFixture {
  protected:
    // Stores the number of players before the menu opens, then turns to page 3 and runs a frame;
    // selection is null until this has been called.
    void openCarPage(int humans) {
        store->setInt("HowManyPlayers", humans);
        open();
        pages().GoToOtherPageWithHisNumber(3);
        frame();
        selection = at("Canvas_MainMenu/Page_Cars/CarSelection").getComponent<CarSelection>();
        ASSERT_NE(selection, nullptr);
    }
    // A car hangs below a seat object on the pivot. The last seat is read, as the newest, in case
    // a replaced one is still listed before it; a missing pivot, seat or car gives nullptr.
    CarController* carOn(int slot) {
        skid::SceneObject* pivot = selection->ListOfCars[slot].pivotToSpawnCar.get();
        if (!pivot || pivot->childCount() == 0 || pivot->child(pivot->childCount() - 1).childCount() == 0)
            return nullptr;
        return pivot->child(pivot->childCount() - 1).child(0).getComponent<CarController>();
    }

    CarSelection* selection = nullptr;
};

TEST_F(CarPageTest, EveryShippedCarStandsOnItsSlotsPivotFacingAsThePivot) {
    openCarPage(2);
    // Each pass checks before it steps, so the first one covers the cars the page opened with.
    for (int step = 0; step < 6; ++step) {
        for (int slot = 0; slot < 4; ++slot) {
            CarController* car = carOn(slot);
            ASSERT_NE(car, nullptr) << "slot " << slot;
            SCOPED_TRACE(car->object().name() + " in slot " + std::to_string(slot));
            const skid::Transform& pivot = selection->ListOfCars[slot].pivotToSpawnCar->transform();
            // The car's seat point is compared rather than its origin, because the two may lie
            // apart on a model.
            EXPECT_LT(skid::distance(car->pivotCarSelection->transform().position(), pivot.position()),
                      1e-3f);
            EXPECT_LT(skid::distance(car->transform().forward(), pivot.forward()), 1e-3f);
            // A car on display must not run its controller.
            EXPECT_FALSE(car->enabled());
        }
        selection->NextCar(0);
        frame();
    }
}

}  // namespace
}  // namespace frontend_test
