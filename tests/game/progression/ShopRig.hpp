#pragma once
// A running menu-like world with a settings store, for the record panel, the car lock display and
// the ammunition shop: objects with texts, messages and the next button they drive.
#include <memory>
#include <string>

#include "platform/ads/AdService.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DisplayHistory.hpp"
#include "progression/HistoryMaker.hpp"
#include "support/TestWorld.hpp"

namespace progression_test {

struct ShopRig {
    ShopRig() { world.context().store = store.get(); }

    skid::SceneObject& object(const std::string& name, bool active = true) {
        skid::SceneObject& o = world.scene().createObject(name);
        o.setActive(active);
        return o;
    }
    skid::Text& text(const std::string& name) { return object(name).addComponent<skid::Text>(); }
    // The record panel with its four texts.
    DisplayHistory& recordPanel() {
        auto& panel = object("RecordPanel").addComponent<DisplayHistory>();
        panel.TotalRaces = &text("Txt_Races");
        panel.LostRaces = &text("Txt_Lost");
        panel.WonRaces = &text("Txt_Won");
        panel.CashText = &text("Txt_Cash");
        return panel;
    }
    void setCash(int cash) { store->setInt(HistoryMaker::CashKey, cash); }
    int cash() const { return store->getInt(HistoryMaker::CashKey); }

    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::test::TestWorld world{"Menu", 0.1f};
};

}  // namespace progression_test
