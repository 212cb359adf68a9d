/*
 * Lets a player spell a name on a letter wheel, appends it with the current time to the track's
 * stored text, and draws a stored board in four text columns. The wheel handlers move cmpt and
 * redraw; AddLetter and SupprLetter edit the name held in txt_PlayerName, which Validate reads
 * back and stores. UpdateLeaderboard takes the selected track from the menu's table and passes it
 * to showBoard, which parses, sorts and prints. Sorting happens at display time, so the stored
 * text stays in the order of entry.
 */
#include "race/LeaderboardSystem.hpp"

#include <algorithm>

#include "frontend/MainMenu.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/LeaderboardRecords.hpp"

namespace {

// Stands in for an empty name: AddLetter drops it before the first letter and SupprLetter puts it
// back after the last one is deleted.
constexpr const char* kNoName = "-";
constexpr const char* kLastPlayerKey = "LastTimeTrialPlayer";
constexpr const char* kCurrentScoreKey = "CurrentScore";

// One line of a board column, in the text widget's colour tag.
void appendLine(const skid::Ref<skid::Text>& column, const std::string& value) {
    // The columns are optional; an unset one is passed over and the others still fill.
    if (column)
        column->text += "<color=#FFFFFFFF>" + value + "\n</color>";
}

// `i` brought into 0 … length - 1 whatever its sign: a wheel position.
int wrapped(int i, int length) {
    // % keeps the sign of the left side: for i = -1 and length 26 the remainder is -1, and adding
    // 26 gives 25. The length must be above zero, so callers test for an empty wheel first.
    const int r = i % length;
    return r < 0 ? r + length : r;
}

}  // namespace

// Handlers are reached by these strings, so renaming a method must leave its string as it is, or
// senders of the message no longer find it.
LeaderboardSystem::LeaderboardSystem() {
    registerMessage("Display_Next_Letter", &LeaderboardSystem::Display_Next_Letter);
    registerMessage("Display_Last_Letter", &LeaderboardSystem::Display_Last_Letter);
    registerMessage("AddLetter", &LeaderboardSystem::AddLetter);
    registerMessage("SupprLetter", &LeaderboardSystem::SupprLetter);
    registerMessage("Validate", &LeaderboardSystem::Validate);
    registerMessage("InitPlayerScore", &LeaderboardSystem::InitPlayerScore);
    registerMessage("UpdateLeaderboard", &LeaderboardSystem::UpdateLeaderboard);
}

// A value given for cmpt does not last: onStart sets it again from StartChara.
void LeaderboardSystem::describe(skid::Fields& f) {
    f("MaxLetter", MaxLetter)("arrChara", arrChara)("txt_Center", txt_Center)(
        "txt_PlayerName", txt_PlayerName)("OffsetLetter", OffsetLetter)("cmpt", cmpt)(
        "StartChara", StartChara)("txt_Leaderboard_Score", txt_Leaderboard_Score)(
        "txt_OnLeaderboard_LCD_Name", txt_OnLeaderboard_LCD_Name)("txt_OnLeaderboard_Position",
                                                                  txt_OnLeaderboard_Position)(
        "txt_OnLeaderboard_Name", txt_OnLeaderboard_Name)("txt_OnLeaderboard_Score", txt_OnLeaderboard_Score)(
        "txt_OnLeaderboard_Loop", txt_OnLeaderboard_Loop)("MaxScoreDisplay", MaxScoreDisplay);
}

void LeaderboardSystem::onStart() {
    if (!scene().find("EventSystem"))
        skid::Log::warning("Info : An EventSystem is needed");
    // A negative StartChara picks the last entry. One past the end is kept as it is and wrapped on
    // use: 28 on a wheel of 26 shows entry 2 in the first cell.
    cmpt = StartChara < 0 ? static_cast<int>(arrChara.size()) - 1 : StartChara;
    Display_Letter();
    // Validate keeps the last name under one key shared by the tracks, so it is offered again on
    // the next one.
    if (txt_PlayerName) {
        skid::SettingsStore* store = context().store;
        txt_PlayerName->text =
            store && store->hasKey(kLastPlayerKey) ? store->getString(kLastPlayerKey) : kNoName;
    }
}

void LeaderboardSystem::Display_Letter() {
    const int length = static_cast<int>(arrChara.size());
    // Cell i shows entry i + cmpt, wrapped: with 26 entries and cmpt 24, cell 4 shows entry 2. A
    // wheel shorter than the row of cells repeats.
    for (std::size_t i = 0; i < txt_Center.size(); ++i) {
        if (txt_Center[i])
            txt_Center[i]->text = length > 0 ? arrChara[wrapped(static_cast<int>(i) + cmpt, length)] : "";
    }
}

void LeaderboardSystem::Display_Next_Letter() {
    // An empty wheel would make wrapped divide by zero.
    if (arrChara.empty())
        return;
    cmpt = wrapped(cmpt + 1, static_cast<int>(arrChara.size()));
    Display_Letter();
}

void LeaderboardSystem::Display_Last_Letter() {
    if (arrChara.empty())
        return;
    // Stepping back from entry 0 lands on the last one.
    cmpt = cmpt - 1 < 0 ? static_cast<int>(arrChara.size()) - 1 : cmpt - 1;
    Display_Letter();
}

std::string LeaderboardSystem::selectableCharacter() const {
    if (arrChara.empty())
        return "";
    // The same sum as in Display_Letter with OffsetLetter as the cell, so the letter entered is
    // the one that cell shows. Change both together.
    return arrChara[wrapped(OffsetLetter + cmpt, static_cast<int>(arrChara.size()))];
}

void LeaderboardSystem::AddLetter() {
    std::string name = PlayerName();
    // With MaxLetter 5 a name of size 4 still takes a letter and one of size 5 does not.
    if (static_cast<int>(name.size()) >= MaxLetter || arrChara.empty())
        return;
    if (name == kNoName)
        name.clear();
    // An empty string here means an empty wheel entry, since an empty wheel has already returned.
    const std::string character = selectableCharacter();
    setPlayerName(name + (character.empty() ? " " : character));
}

void LeaderboardSystem::SupprLetter() {
    std::string name = PlayerName();
    // Deleting the last character brings the placeholder back: "AB" becomes "A", then "-".
    if (name.size() < 2)
        name = kNoName;
    else
        name.pop_back();
    setPlayerName(name);
}

void LeaderboardSystem::Validate() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // The key comes from the running scene's name, while the menu builds it from MainMenu's
    // SceneName; the two must match for the board to be found.
    const std::string key = LeaderboardRecords::keyFor(scene().name());
    const std::string name = PlayerName();
    // The old text is read, extended and written back whole, so earlier records stay, including
    // those parse would skip.
    store->setString(key, store->getString(key) + LeaderboardRecords::record(name, PlayerScore()));
    store->setString(kLastPlayerKey, name);
}

void LeaderboardSystem::InitPlayerScore() {
    // Milliseconds become seconds for F_Timer: 83456 gives 83.456.
    if (txt_Leaderboard_Score)
        txt_Leaderboard_Score->text = F_Timer(static_cast<float>(PlayerScore()) * 0.001f);
}

void LeaderboardSystem::UpdateLeaderboard() {
    const skid::SceneObject* holder = scene().find("ScrollMenu_Manager");
    const MainMenu* table = holder ? holder->getComponent<MainMenu>() : nullptr;
    if (!table) {
        skid::Log::warning("Zorvel : The leaderboard needs the track table (MainMenu on ScrollMenu_Manager)");
        return;
    }
    const int track = table->CurrentScene;
    // Tested while still signed, since a negative index cast to size_t would become huge. On this
    // return the columns keep what they showed before.
    if (track < 0 || track >= static_cast<int>(table->SceneName.size())) {
        skid::Log::warning("Zorvel : The leaderboard has no track " + std::to_string(track) +
                           " in the track table");
        return;
    }
    const auto index = static_cast<std::size_t>(track);
    // TableName may be shorter than SceneName; the board then appears with an empty title.
    showBoard(table->SceneName[index], index < table->TableName.size() ? table->TableName[index] : "");
}

void LeaderboardSystem::showBoard(const std::string& sceneName, const std::string& displayName) {
    const std::string key = LeaderboardRecords::keyFor(sceneName);
    skid::SettingsStore* store = context().store;
    // parse views a temporary string that lives until the end of this statement; the records own
    // their strings, so they stay valid afterwards.
    LeaderboardRecords::Parsed board = LeaderboardRecords::parse(store ? store->getString(key) : "");
    warnOnceAboutDamage(key, board.skipped);
    // Stable, so equal times keep the order they were set in.
    std::stable_sort(
        board.records.begin(), board.records.end(),
        [](const PlayerScoreCompare& a, const PlayerScoreCompare& b) { return a.CompareTo(&b) < 0; });
    if (txt_OnLeaderboard_LCD_Name)
        txt_OnLeaderboard_LCD_Name->text = displayName;
    // appendLine adds to the existing text, so a second board would otherwise follow the first.
    clearColumns();
    // A negative MaxScoreDisplay counts as 0; cast directly, it would turn into a huge limit and
    // list every record.
    const std::size_t shown =
        std::min(board.records.size(), static_cast<std::size_t>(std::max(MaxScoreDisplay, 0)));
    for (std::size_t rank = 0; rank < shown; ++rank) {
        const PlayerScoreCompare& record = board.records[rank];
        // The record keeps its score as text, so it is read again here; parse has already left out
        // scores that are not times.
        const int milliseconds = LeaderboardRecords::milliseconds(record.score).value_or(0);
        // Each rank adds one line to every column that is set, which keeps the rows level.
        appendLine(txt_OnLeaderboard_Position, std::to_string(rank + 1));
        appendLine(txt_OnLeaderboard_Name, record.name);
        appendLine(txt_OnLeaderboard_Score, F_Timer(static_cast<float>(milliseconds) * 0.001f));
        appendLine(txt_OnLeaderboard_Loop, record._loop);
    }
}

void LeaderboardSystem::clearColumns() {
    for (skid::Text* column : {txt_OnLeaderboard_Name.get(), txt_OnLeaderboard_Score.get(),
                               txt_OnLeaderboard_Position.get(), txt_OnLeaderboard_Loop.get()}) {
        if (column)
            column->text.clear();
    }
}

void LeaderboardSystem::warnOnceAboutDamage(const std::string& key, int skipped) {
    // insert reports false for a key already present, so each key warns once in this component's
    // lifetime. The zero test comes first, so a board without skipped records does not use up its
    // warning.
    if (skipped == 0 || !reportedKeys_.insert(key).second)
        return;
    skid::Log::warning("Leaderboard: \"" + key + "\" holds " + std::to_string(skipped) +
                       " record(s) that do not read as times; the board lists the others and the stored text "
                       "is kept as it is");
}

std::string LeaderboardSystem::F_Timer(float value) const {
    return skid::leaderboardTimeText(value);
}

// Without the widget the name reads as empty, and setPlayerName drops edits.
std::string LeaderboardSystem::PlayerName() const {
    return txt_PlayerName ? txt_PlayerName->text : "";
}

int LeaderboardSystem::PlayerScore() const {
    return context().store ? context().store->getInt(kCurrentScoreKey) : 0;
}

void LeaderboardSystem::setPlayerName(const std::string& name) {
    if (txt_PlayerName)
        txt_PlayerName->text = name;
}
