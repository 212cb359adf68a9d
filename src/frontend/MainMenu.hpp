#pragma once
// The menu's track table (on the object "ScrollMenu_Manager"): display and scene names, pictures,
// default leaderboards and which tracks are open from the start, all parallel lists indexed by
// track number. Each opening of the menu selects the last chosen track, opens the tracks marked
// open, and on the very first run seeds every track's stored leaderboard.
#include <memory>
#include <string>
#include <vector>

#include "frontend/TrackPictures.hpp"
#include "platform/engine/Component.hpp"
#include "platform/math/Vec3.hpp"
#include "platform/ui/Text.hpp"

// The default leaderboard of one track: parallel names and scores, in stored order.
struct _LeadName {
    std::vector<std::string> Names;
    std::vector<int> Score;

    void describe(skid::Fields& f) { f("Names", Names)("Score", Score); }
};

class MainMenu : public skid::Component {
    SKID_COMPONENT(MainMenu)
  public:
    static constexpr const char* kLastTableKey = "LastTableLoaded";

    std::vector<std::string> TableName;
    std::vector<std::string> SceneName;
    std::vector<bool> UnlockOrLock;
    // Sprite names; a track whose sprites are not in the library gets them drawn from its route.
    std::vector<std::string> TableSpriteList;
    std::vector<std::string> TableBackgroundSpriteList;
    std::vector<skid::Vec2> TableVector2SpriteList;
    skid::RecordList<_LeadName> LeadName;
    int CurrentScene = 0;
    skid::Ref<skid::SceneObject> ButtonLock;
    skid::Ref<skid::SceneObject> S_LastScene, S_CurrentScene, S_NextScene;
    skid::Ref<skid::SceneObject> S_CurrentBackground;
    skid::Ref<skid::Text> TextTableName;

    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

    int trackCount() const { return static_cast<int>(SceneName.size()); }
    // "<SceneName>_Lock" and whether it reads "Unlocked".
    static std::string lockKey(const std::string& sceneName) { return sceneName + "_Lock"; }
    bool isUnlocked(int track) const;
    // The background of `track` on `widget`: picture, its pixel size when known, and the table's scale.
    void showBackground(int track, skid::SceneObject& widget);
    // The thumbnail of `track` on `widget`, if set.
    void showThumbnail(int track, skid::SceneObject* widget) const;

  private:
    void seedLeaderboards();
    void drawMissingThumbnails();
    TrackPictures& pictures();
    // Lets go of the background this menu drew, if it holds one.
    void releaseBackground();

    std::unique_ptr<TrackPictures> pictures_;
    // A drawn background is a whole screen of pixels, kept twice once drawn (here and as a texture):
    // the menu holds only the one it shows, and none once it closes.
    std::string heldBackground_;
};
