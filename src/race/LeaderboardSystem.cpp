#include "race/LeaderboardSystem.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Text.hpp"

void LeaderboardSystem::InitPlayerScore() {
    if (!txt_Leaderboard_Score)
        return;
    const int ms = context().store ? context().store->getInt("CurrentScore") : 0;
    txt_Leaderboard_Score->text = skid::leaderboardTimeText(static_cast<float>(ms) * 0.001f);
}
