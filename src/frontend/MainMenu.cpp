/*
 * Settles which track the menu selects and puts its name, lock, thumbnail and background on the
 * page. At creation the stored index is checked against the table and the open tracks are written
 * to the store before the widgets are set, since the lock button reads that store. A background
 * that was drawn for the page is held by its sprite name; closing the page releases it and showing
 * the page brings it back.
 */
#include "frontend/MainMenu.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/SpriteLibrary.hpp"
#include "race/LeaderboardRecords.hpp"

namespace {

// Gives null outside the list, so a parallel list shorter than the track table just leaves its
// widget unchanged. The pointer is good only until the list changes.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

}  // namespace

void MainMenu::describe(skid::Fields& f) {
    f("TableName", TableName)("SceneName", SceneName)("UnlockOrLock", UnlockOrLock)(
        "TableSpriteList", TableSpriteList)("TableBackgroundSpriteList", TableBackgroundSpriteList)(
        "TableVector2SpriteList", TableVector2SpriteList)("LeadName", LeadName)("CurrentScene", CurrentScene)(
        "ButtonLock", ButtonLock)("S_LastScene", S_LastScene)("S_CurrentScene", S_CurrentScene)(
        "S_NextScene", S_NextScene)("S_CurrentBackground", S_CurrentBackground)("TextTableName",
                                                                                TextTableName);
}

void MainMenu::onCreate() {
    // Comes before the store test, so thumbnails are provided even without a store.
    drawMissingThumbnails();
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // The key's presence tells a later run from the first. It is written at once on the first run,
    // so the leaderboards are not seeded again over stored ones.
    if (store->hasKey(kLastTableKey)) {
        CurrentScene = store->getInt(kLastTableKey);
        // A table that lost tracks since the choice was stored starts again from its first track.
        if (CurrentScene < 0 || CurrentScene >= trackCount()) {
            skid::Log::warning("Menu: the stored track " + std::to_string(CurrentScene) +
                               " is not in the table of " + std::to_string(trackCount()) +
                               "; the first track is selected");
            CurrentScene = 0;
            store->setInt(kLastTableKey, 0);
        }
    } else {
        store->setInt(kLastTableKey, 0);
        skid::Log::debug("Start for the first Time");
        seedLeaderboards();
        CurrentScene = 0;
    }
    for (int i = 0; i < trackCount(); ++i) {
        // Tracks not marked open are left alone rather than locked, so one opened earlier stays
        // open.
        if (i < static_cast<int>(UnlockOrLock.size()) && UnlockOrLock[i])
            store->setString(lockKey(SceneName[i]), "Unlocked");
    }
    if (trackCount() == 0)
        return;
    if (ButtonLock)
        ButtonLock->setActive(!isUnlocked(CurrentScene));
    if (const std::string* name = entry(TableName, CurrentScene); name && TextTableName)
        TextTableName->text = *name;
    if (S_CurrentBackground)
        showBackground(CurrentScene, *S_CurrentBackground);
    showThumbnail(CurrentScene, S_CurrentScene.get());
}

void MainMenu::seedLeaderboards() {
    skid::SettingsStore& store = *context().store;
    for (int i = 0; i < static_cast<int>(LeadName.size()); ++i) {
        const _LeadName& lead = LeadName[i];
        std::string text;
        // Names lead: with three names and two scores the third gets 0, and scores beyond the
        // names are dropped.
        for (std::size_t j = 0; j < lead.Names.size(); ++j)
            text += LeaderboardRecords::record(lead.Names[j], j < lead.Score.size() ? lead.Score[j] : 0);
        if (const std::string* scene = entry(SceneName, i))
            store.setString(LeaderboardRecords::keyFor(*scene), text);
    }
}

// A track outside the table, or a missing store, counts as locked.
bool MainMenu::isUnlocked(int track) const {
    const std::string* scene = entry(SceneName, track);
    return scene && context().store && context().store->getString(lockKey(*scene)) == "Unlocked";
}

void MainMenu::showBackground(int track, skid::SceneObject& widget) {
    auto* picture = widget.getComponent<skid::Picture>();
    const std::string* sprite = entry(TableBackgroundSpriteList, track);
    const std::string* scene = entry(SceneName, track);
    if (!picture || !sprite)
        return;
    // Showing the held sprite again draws nothing. For another one the old picture goes first, so
    // two are not held at once. Only a sprite provide() answers true for is held, and so
    // releaseBackground never removes the others.
    if (*sprite != heldBackground_) {
        releaseBackground();
        if (scene && pictures().provide(*scene, *sprite, TrackPictures::Kind::Background))
            heldBackground_ = *sprite;
    }
    picture->sprite = *sprite;
    picture->setNativeSize();
    const skid::Vec2* scale = entry(TableVector2SpriteList, track);
    if (scale)
        widget.transform().setLocalScale({scale->x, scale->y, 1});
}

// An empty held name can also mean a background that was not drawn here; that one is simply set
// again.
void MainMenu::onEnabled() {
    // Shown again after a release: the picture comes back with the page.
    if (S_CurrentBackground && heldBackground_.empty() && trackCount() > 0)
        showBackground(CurrentScene, *S_CurrentBackground);
}

void MainMenu::onDisabled() {
    releaseBackground();
}

void MainMenu::releaseBackground() {
    if (heldBackground_.empty())
        return;
    if (skid::SpriteLibrary* sprites = context().sprites)
        sprites->remove(heldBackground_);
    // The empty name is what makes onEnabled show the background again and a second release do
    // nothing.
    heldBackground_.clear();
}

TrackPictures& MainMenu::pictures() {
    if (!pictures_)
        pictures_ = std::make_unique<TrackPictures>(context());
    return *pictures_;
}

void MainMenu::showThumbnail(int track, skid::SceneObject* widget) const {
    auto* picture = widget ? widget->getComponent<skid::Picture>() : nullptr;
    if (const std::string* sprite = entry(TableSpriteList, track); picture && sprite)
        picture->sprite = *sprite;
}

void MainMenu::drawMissingThumbnails() {
    for (int i = 0; i < trackCount(); ++i) {
        const std::string* thumb = entry(TableSpriteList, i);
        if (thumb && i < static_cast<int>(SceneName.size()))
            pictures().provide(SceneName[i], *thumb, TrackPictures::Kind::Thumbnail);
    }
}
