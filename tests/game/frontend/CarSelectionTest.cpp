/*
 * Opens the car selection page in a CarPageRig and checks what each slot shows, the index it
 * holds, what reaches the settings store and what the lock display is told. Stored choices and
 * catalogue gaps go in first, then start() runs, then initCarSelection() with the number of
 * humans, which fills the slots from that data. Humans take the slots from 0 up and the CPU cars
 * the rest. CPU cars are drawn, so the tests sort them, read them back or repeat over seeds
 * instead of expecting a fixed car in a fixed slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/RaceChoices.hpp"
#include "game/frontend/CarPageRig.hpp"
#include "platform/engine/Log.hpp"

namespace frontend_test {
namespace {

using skid::KeyId;

// Reads the slots from firstCpuSlot to the last, in slot order. Callers pass the human count, as
// humans sit in the lowest slots: with four slots, 1 gives three cars and 2 gives two. The drawn
// order is kept, so a caller that cares only about which cars came up sorts the result itself.
std::vector<int> cpuCars(const CarPageRig& page, int firstCpuSlot) {
    std::vector<int> cars;
    for (int s = firstCpuSlot; s < CarPageRig::kSlots; ++s)
        cars.push_back(page.current(s));
    return cars;
}

TEST(CarSelectionTest, ShowsEachSlotsCarFrozenSilentAndSeatedOnItsPivot) {
    CarPageRig page;
    page.start();
    page.selection->initCarSelection(1);
    for (int slot = 0; slot < CarPageRig::kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        skid::SceneObject* car = page.shownCar(slot);
        // A null car ends the whole test here, since the lines below dereference it.
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name(), "Car_" + std::to_string(page.current(slot))) << "no copy suffix";
        EXPECT_EQ(page.store->getString(RaceChoices::carNameKey(slot)), car->name());
        EXPECT_EQ(page.storedIndex(slot), page.current(slot));
        EXPECT_TRUE(car->getComponent<skid::RigidBody>()->isKinematic);
        EXPECT_FALSE(car->getComponent<CarController>()->enabled());
        EXPECT_FALSE(car->getComponent<CarAI>()->enabled());
        EXPECT_TRUE(car->getComponent<CarController>()->audio_->mute());

        const skid::Transform& pivot = page.selection->ListOfCars[slot].pivotToSpawnCar->transform();
        // The point compared is the car's own pivotCarSelection, not the car's origin, so a car
        // whose origin lies away from that point must be shifted to pass. The small tolerance
        // leaves room for float rounding.
        const skid::Transform& seat = car->getComponent<CarController>()->pivotCarSelection->transform();
        EXPECT_NEAR(skid::distance(seat.position(), pivot.position()), 0, 1e-4f) << "seat point on the pivot";
        EXPECT_NEAR(skid::distance(car->transform().forward(), pivot.forward()), 0, 1e-4f)
            << "facing as the pivot";
    }
}

TEST(CarSelectionTest, ArrowButtonsWrapAroundTheCatalogueLockedCarsIncluded) {
    CarPageRig page(3);
    page.start();
    page.selection->initCarSelection(1);
    struct Step {
        bool next;
        int expected;
    };
    // Slot 0 starts on car 0 of three. One step back wraps to 2, one forward wraps to 0, then 1, 2
    // and 0 again, so both ends are crossed in both directions.
    for (const Step s : {Step{false, 2}, Step{true, 0}, Step{true, 1}, Step{true, 2}, Step{true, 0}}) {
        s.next ? page.selection->NextCar(0) : page.selection->lastCar(0);
        page.frame();
        EXPECT_EQ(page.shownName(0), "Car_" + std::to_string(s.expected));
        EXPECT_EQ(page.storedIndex(0), s.expected);
    }
}

TEST(CarSelectionTest, AStoredChoiceOutsideTheCatalogueIsResetToTheFirstCar) {
    // Five cars make 0 to 4 valid. 5 is the first index past the end, 7 lies further out and -1 is
    // below the start. Each value gets a fresh rig, because the reset overwrites the stored index
    // with 0.
    for (const int stored : {7, 5, -1}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        CarPageRig page(5);
        page.store->setInt(RaceChoices::carKey(0), stored);
        page.start();
        page.selection->initCarSelection(1);
        EXPECT_EQ(page.shownName(0), "Car_0");
        EXPECT_EQ(page.storedIndex(0), 0);
    }
    // The upper edge from the inside: 4 is the last valid index, so it must survive.
    CarPageRig page(5);
    page.store->setInt(RaceChoices::carKey(0), 4);
    page.start();
    page.selection->initCarSelection(1);
    EXPECT_EQ(page.shownName(0), "Car_4") << "a choice inside the catalogue is kept";
}

TEST(CarSelectionTest, WithOneHumanTheCpuSlotsDrawTheOtherFirstCarsInRandomOrder) {
    std::set<std::vector<int>> orders;
    // Player 1 holds car 2, so the three CPU slots get 0, 1 and 3 for every seed, and car 4 is
    // left over.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        CarPageRig page(5, seed);
        page.store->setInt(RaceChoices::carKey(0), 2);
        page.start();
        page.selection->initCarSelection(1);
        std::vector<int> cars = cpuCars(page, 1);
        // Recorded before the sort below, which would make all the draws look alike.
        orders.insert(cars);
        std::sort(cars.begin(), cars.end());
        EXPECT_EQ(cars, (std::vector<int>{0, 1, 3})) << "seed " << seed;
    }
    // Three cars can stand in six orders. A fixed order would leave one entry in the set, so more
    // than two shows that the seed matters.
    EXPECT_GT(orders.size(), 2u) << "the order is drawn, not fixed";
}

TEST(CarSelectionTest, WithTwoHumansTheCpuSlotsAvoidBothHumansCars) {
    CarPageRig page(5, 3);
    page.store->setInt(RaceChoices::carKey(0), 2);
    page.store->setInt(RaceChoices::carKey(1), 1);
    // Sets the slot's current index by hand to match the stored car. The pool then leaves out car
    // 1 as well as car 2, and the two CPU slots get 0 and 3.
    page.selection->ListOfCars[1].currentCarSelection = 1;
    page.start(2);
    page.selection->initCarSelection(2);
    EXPECT_EQ(page.shownName(1), "Car_1");
    std::vector<int> cars = cpuCars(page, 2);
    std::sort(cars.begin(), cars.end());
    EXPECT_EQ(cars, (std::vector<int>{0, 3}));

    // First opening: player 2's slot still holds car 0 when the pool is made, so his stored car 1
    // is still in it.
    std::set<int> cpuShown;
    // Here the pool leaves out 2 and 0, so the CPU slots get 1 and 3 in either order. Car 1 is
    // then shown twice, by player 2 and by a CPU slot.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        CarPageRig fresh(5, seed);
        fresh.store->setInt(RaceChoices::carKey(0), 2);
        fresh.store->setInt(RaceChoices::carKey(1), 1);
        fresh.start(2);
        fresh.selection->initCarSelection(2);
        EXPECT_EQ(fresh.current(1), 1);
        std::vector<int> drawn = cpuCars(fresh, 2);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 3}));
    }
}

TEST(CarSelectionTest, CatalogueSmallerThanTheSlotsStillFillsEverySlot) {
    // With fewer models than slots some cars must repeat. What has to hold is that each index
    // stays below the model count and that no slot is left bare.
    for (const int models : {2, 1}) {
        SCOPED_TRACE(std::to_string(models) + " models");
        for (const int humans : {1, 2}) {
            CarPageRig page(models);
            page.start(humans);
            page.selection->initCarSelection(humans);
            for (int slot = 0; slot < CarPageRig::kSlots; ++slot) {
                EXPECT_LT(page.current(slot), models);
                EXPECT_NE(page.shownCar(slot), nullptr) << "slot " << slot;
            }
        }
    }
    // Player 1 drives car 0, so car 1 is the only free one and goes to the first CPU slot. The
    // slots after it can only repeat a car.
    CarPageRig two(2);
    two.start();
    two.selection->initCarSelection(1);
    EXPECT_EQ(two.current(1), 1) << "the one car player 1 does not drive comes first";
}

TEST(CarSelectionTest, AnEmptyCatalogueEntryShowsNothingAndStoresNothing) {
    CarPageRig page(3);
    page.catalogue->inventoryItem[0].Cars[1] = nullptr;
    // Index 1 is within the three entries, so the reset to the first car does not apply. The entry
    // itself is empty.
    page.store->setInt(RaceChoices::carKey(0), 1);
    page.start();
    skid::Log::Capture log;
    page.selection->initCarSelection(1);
    // The text gives the catalogue index unchanged, counted from 0, but the player as slot 0 plus
    // one.
    EXPECT_TRUE(log.contains("Zorvel : You need to add a car on slot 1 for player 1."));
    EXPECT_EQ(page.shownCar(0), nullptr);
    EXPECT_FALSE(page.store->hasKey(RaceChoices::carNameKey(0)));
    EXPECT_NE(page.shownCar(1), nullptr);
}

// Every step tells the lock display, keys and sticks as well as the arrow buttons: a display left on
// the first car would leave Next open on a locked car browsed to with the keyboard.
TEST(CarSelectionTest, LockDisplayHearsOfTheFirstCarAndOfEveryStep) {
    CarPageRig page(5);
    page.store->setString("PP_1_Desktop_Left", "A");
    page.store->setString("PP_1_Desktop_Right", "D");
    page.store->setInt(RaceChoices::carKey(0), 3);
    page.start();
    page.selection->initCarSelection(1);
    // Lock numbers run one above the catalogue index: car 3 is 4, car 4 is 5, car 0 is 1.
    EXPECT_EQ(page.lock->currentCar, 4) << "car 3's lock number, not a CPU car's";
    EXPECT_EQ(page.lock->price, 1500);
    EXPECT_TRUE(page.overlay->activeSelf());

    page.press({KeyId::D});
    EXPECT_EQ(page.shownName(0), "Car_4");
    EXPECT_EQ(page.lock->currentCar, 5) << "a key step tells the display of the car it shows";

    page.selection->NextCar(0);
    EXPECT_EQ(page.shownName(0), "Car_0");
    EXPECT_EQ(page.lock->currentCar, 1);
    EXPECT_FALSE(page.overlay->activeSelf());
    // The display holds a single currentCar for all slots, so it follows whichever slot was
    // stepped last.
    page.selection->NextCar(1);
    EXPECT_EQ(page.lock->currentCar, page.current(1) + 1) << "any slot's arrow tells it";
}

TEST(CarSelectionTest, KeysBrowseTheirPlayersSlotAndOnlyTheLowestKeyOfAFrameCounts) {
    CarPageRig page(5);
    page.store->setString("PP_1_Desktop_Left", "A");
    page.store->setString("PP_1_Desktop_Right", "D");
    page.store->setString("PP_2_Desktop_Left", "J");
    page.store->setString("PP_2_Desktop_Right", "L");
    page.store->setString("PP_1_Pad_Left", "Joystick1Button2");
    page.store->setString("PP_1_Pad_Right", "Joystick1Button3");
    page.start(1);
    page.selection->initCarSelection(1);
    // Kept because the car is drawn; the later checks are relative to it.
    const int cpuCar = page.current(1);
    struct Press {
        std::initializer_list<KeyId> keys;
        int player1After;
    };
    // The presses build on each other. From car 0, A wraps to 4, LeftArrow gives 3, RightArrow 4,
    // and A with D goes back to 3. The last two rows change nothing, so 3 stays.
    const Press presses[] = {
        {{KeyId::A}, 4},          // his own left key
        {{KeyId::LeftArrow}, 3},  // the arrows browse player 1 whatever his keys are
        {{KeyId::RightArrow}, 4},
        {{KeyId::A, KeyId::D}, 3},      // A comes before D: only A counts
        {{KeyId::D, KeyId::Space}, 3},  // Space comes first and is no selection key
        {{KeyId::L}, 3},                // player 2's keys with one human
    };
    for (const Press& p : presses) {
        page.press(p.keys);
        EXPECT_EQ(page.current(0), p.player1After) << "after key " << skid::keyName(*p.keys.begin());
    }
    EXPECT_EQ(page.current(1), cpuCar);

    // Pads are numbered from 0 here but from 1 in key names, so pad 0 is the one that
    // Joystick1Button3 refers to.
    page.input.connectGamepad(0, "pad");
    page.press({skid::padButtonKey(1, 3)});
    EXPECT_EQ(page.current(0), 4) << "pad button bound to right";

    // Changed after the page was opened: the player count and the mode count at the time of the
    // key press, not as they were at opening.
    page.store->setInt("HowManyPlayers", 2);
    page.press({KeyId::L});
    EXPECT_EQ(page.current(1), (cpuCar + 1) % 5) << "player 2's key with two humans";
    page.store->setString("Which_GameMode", "TimeTrial");
    page.press({KeyId::L});
    EXPECT_EQ(page.current(1), (cpuCar + 1) % 5) << "a time trial is a lone run: player 2 has no car";
    page.page->setActive(false);
    page.press({KeyId::A});
    EXPECT_EQ(page.current(0), 4) << "a hidden page ignores keys";
}

TEST(CarSelectionTest, OnePushOfAStickStepsOnceUntilTheStickComesBack) {
    CarPageRig page(5);
    // Left and right share one axis, so the sign of the push decides the direction.
    page.store->setString("PP_1_Pad_Left", "Joystick1Axis1");
    page.store->setString("PP_1_Pad_Right", "Joystick1Axis1");
    page.store->setString("PP_2_Pad_Right", "Joystick2Axis1");
    page.input.connectGamepad(0, "pad one");
    page.input.connectGamepad(1, "pad two");
    page.input.connectGamepad(2, "pad three");
    page.start(2);
    page.selection->initCarSelection(2);
    // Sets axis 1 of a pad and leaves it there for that many frames, so a long hold shows whether
    // a push repeats.
    const auto hold = [&](int pad, float x, int frames) {
        page.input.setGamepadAxis(pad, 1, x);
        for (int i = 0; i < frames; ++i)
            page.frame();
    };
    hold(0, 1, 60);
    EXPECT_EQ(page.current(0), 1) << "held right for a second: one step";
    // The centred frames arm the stick again; without them the next push would count as the same
    // one.
    hold(0, 0, 30);
    hold(0, 1, 60);
    EXPECT_EQ(page.current(0), 2) << "back through the centre, then one more";
    hold(0, 0, 30);
    hold(0, -1, 60);
    EXPECT_EQ(page.current(0), 1);
    EXPECT_EQ(page.lock->currentCar, 2) << "a stick step tells the lock display too";

    const int slot2 = page.current(1);
    hold(1, 1, 60);
    EXPECT_EQ(page.current(1), (slot2 + 1) % 5) << "the second pad steps slot 1";
    const int slot3 = page.current(2);
    hold(2, 1, 60);
    EXPECT_EQ(page.current(2), slot3) << "a third pad's stick does nothing";
}

TEST(CarSelectionTest, ComingBackFromTheTrackPageRefillsOnlyEmptySlots) {
    CarPageRig page(5);
    page.start();
    page.selection->initCarSelection(1);
    // Compared by address below, which proves that slot 0 keeps the same object and not merely an
    // equal car.
    const skid::SceneObject* kept = page.shownCar(0);
    page.store->setInt(RaceChoices::carKey(2), 9);
    // Destroying the parent takes the car with it and leaves slot 2 empty, while its stored index
    // 9 is past the five cars.
    page.world.scene().destroy(*page.shownCar(2)->parent());
    page.frame();
    page.selection->initCarSelectionFromTrackSelection();
    EXPECT_EQ(page.shownCar(0), kept);
    EXPECT_EQ(page.shownName(2), "Car_0") << "a stored index past the catalogue shows the first car";
    EXPECT_EQ(page.storedIndex(2), 0);
}

}  // namespace
}  // namespace frontend_test
