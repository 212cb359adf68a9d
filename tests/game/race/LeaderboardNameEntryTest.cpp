// The time-trial name entry of a track scene: the letter wheel, adding and deleting letters, and
// Validate appending the time just driven to the track's stored board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/LeaderboardSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

// A track scene's name entry page over a store that outlives the scene.
class NameEntryRig {
  public:
    // Keeps a plain pointer to the caller's store, which must outlive the rig; two rigs can share
    // one store, as the test of the name offered next time does.
    explicit NameEntryRig(skid::SettingsStore& store) : store(&store), world("Track_Test") {
        world.context().store = &store;
        skid::SceneObject& page = world.scene().createObject("Page_TimeTrial");
        entry = &page.addComponent<LeaderboardSystem>();
        // Eleven entries, the last one the space; nine cells with the middle one selectable.
        entry->arrChara = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", ""};
        for (int i = 0; i < 9; ++i) {
            cells.push_back(
                &world.scene().createObject("Cell" + std::to_string(i), &page).addComponent<skid::Text>());
            entry->txt_Center.push_back(cells.back());
        }
        entry->txt_PlayerName = &world.scene().createObject("Name", &page).addComponent<skid::Text>();
    }

    // Starts the page, so anything a test wants read at the start, such as StartChara or a stored
    // name, has to be set before this call.
    void open(bool withEventSystem = true) {
        if (withEventSystem)
            world.scene().createObject("EventSystem");
        world.start();
        world.runFrame();
    }
    // Reads the nine cells in order as one string, with _ for the empty entry so that its place
    // stays visible.
    std::string wheel() const {
        std::string out;
        for (const skid::Text* cell : cells)
            out += cell->text.empty() ? "_" : cell->text;
        return out;
    }
    const std::string& name() const { return entry->txt_PlayerName->text; }
    std::string board() const { return store->getString("Track_Test_Lead"); }

    skid::SettingsStore* store;
    skid::test::TestWorld world;
    LeaderboardSystem* entry = nullptr;
    std::vector<skid::Text*> cells;
};

// Made before the rig (bases start in order), which keeps a pointer to it.
struct InMemoryStore {
    std::unique_ptr<skid::SettingsStore> ownStore = skid::SettingsStore::openInMemory();
};

class LeaderboardNameEntryTest : public ::testing::Test, private InMemoryStore, public NameEntryRig {
  protected:
    LeaderboardNameEntryTest() : NameEntryRig(*ownStore) {}
};

// cmpt is the index of the character in the first cell, and the selectable one sits four cells
// further on, modulo the eleven entries: 0 gives index 4, E, while 10 gives 14 - 11 = 3, D.
TEST_F(LeaderboardNameEntryTest, TheWheelTurnsBothWaysAndWrapsAtItsEnds) {
    open();
    EXPECT_EQ(wheel(), "ABCDEFGHI");
    EXPECT_EQ(entry->selectableCharacter(), "E") << "the middle cell";

    entry->Display_Last_Letter();
    EXPECT_EQ(entry->cmpt, 10) << "back from the first character to the last";
    EXPECT_EQ(wheel(), "_ABCDEFGH");
    EXPECT_EQ(entry->selectableCharacter(), "D");

    entry->Display_Next_Letter();
    EXPECT_EQ(entry->cmpt, 0) << "on from the last character to the first";
    // Seven more steps bring cmpt to 7; the middle cell then shows index 7 + 4 - 11 = 0, which is
    // A.
    for (int i = 0; i < 7; ++i)
        entry->Display_Next_Letter();
    EXPECT_EQ(wheel(), "HIJ_ABCDE") << "the cells wrap past the end";
    EXPECT_EQ(entry->selectableCharacter(), "A");
}

TEST_F(LeaderboardNameEntryTest, ANegativeStartShowsTheLastCharacterFirst) {
    // Index -1 has to wrap to 10, the last of eleven.
    entry->StartChara = -1;
    open();
    EXPECT_EQ(entry->cmpt, 10);
    EXPECT_EQ(wheel(), "_ABCDEFGH");
}

TEST_F(LeaderboardNameEntryTest, LettersAreAddedUpToFiveAndDeletedDownToTheNoNameMark) {
    open();
    ASSERT_EQ(name(), "-") << "no name validated before";
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* name;
    };
    LeaderboardSystem& e = *entry;
    // The steps run in order on one page and build on each other. With cmpt at 6 the middle cell
    // is index 10, the empty entry, which is added as a space; one step back makes it index 9, J.
    const Step steps[] = {
        {"the first letter replaces the mark", [&] { e.AddLetter(); }, "E"},
        {"the wheel picks the next one", [&] { e.Display_Next_Letter(), e.AddLetter(); }, "EF"},
        {"the empty entry adds a space", [&] { e.cmpt = 6, e.AddLetter(); }, "EF "},
        {"fourth", [&] { e.Display_Last_Letter(), e.AddLetter(); }, "EF J"},
        {"fifth", [&] { e.AddLetter(); }, "EF JJ"},
        {"a sixth changes nothing", [&] { e.AddLetter(); }, "EF JJ"},
        {"delete the last", [&] { e.SupprLetter(); }, "EF J"},
        {"down to one", [&] { e.SupprLetter(), e.SupprLetter(), e.SupprLetter(); }, "E"},
        {"deleting the last letter leaves the mark", [&] { e.SupprLetter(); }, "-"},
        {"and deleting the mark keeps it", [&] { e.SupprLetter(); }, "-"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(name(), s.name) << s.what;
    }
}

TEST_F(LeaderboardNameEntryTest, EachValidateAppendsOneRecordAndTheNameIsOfferedNextTime) {
    store->setString("Track_Test_Lead", "AAA,90,,90,BBB,120,,120,");
    store->setInt("CurrentScore", 75000);
    open();
    entry->txt_PlayerName->text = "CC";
    // Takes the name from the text and the time from CurrentScore, and appends name, time, an
    // empty field and the time again, leaving earlier records untouched.
    entry->Validate();
    EXPECT_EQ(board(), "AAA,90,,90,BBB,120,,120,CC,75000,,75000,");
    entry->Validate();
    EXPECT_EQ(board(), "AAA,90,,90,BBB,120,,120,CC,75000,,75000,CC,75000,,75000,")
        << "a second press appends the same record again";
    EXPECT_EQ(store->getString("LastTimeTrialPlayer"), "CC");

    // A second page over the same store plays the next visit; its name can come only from what
    // Validate stored.
    NameEntryRig next(*store);
    next.open();
    EXPECT_EQ(next.name(), "CC");
}

TEST_F(LeaderboardNameEntryTest, AMissingTimeStoresZeroAndACommaNeverReachesTheBoard) {
    store->setString("LastTimeTrialPlayer", "A,B");  // edited by hand
    open();
    // CurrentScore was not set, so the time is 0. The comma separates the fields of a record, so
    // A,B kept as it is would break one name into two fields.
    entry->Validate();
    EXPECT_EQ(board(), "AB,0,,0,");
}

TEST_F(LeaderboardNameEntryTest, AMissingEventSystemIsLogged) {
    // Capture begins before open, because the message is logged while the scene starts and runs
    // its first frame.
    skid::Log::Capture log;
    open(false);
    EXPECT_TRUE(log.contains("Info : An EventSystem is needed"));
}

}  // namespace
