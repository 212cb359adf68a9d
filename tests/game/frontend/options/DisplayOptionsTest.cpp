// The graphics options: quality checkmarks, the resolution chooser's stepping and validation, and
// the start settings that bring a stored resolution and quality back (or a valid stand-in).
#include <gtest/gtest.h>

#include "frontend/options/FrameRateSetting.hpp"
#include "frontend/options/QualitySelector.hpp"
#include "frontend/options/SimpleRotation.hpp"
#include "frontend/options/SimpleScale.hpp"
#include "game/frontend/options/OptionsRig.hpp"
#include "platform/math/Curve.hpp"

namespace options_test {
namespace {

using skid::Resolution;

// The tests refer to these by index. Entries 0 and 1 share a size and differ only in refresh rate,
// which gives the stepping something to skip, and entry 0 is the mode the headless display starts
// in.
const std::vector<Resolution> kModes = {{800, 600, 60}, {800, 600, 75}, {1024, 768, 60}, {1280, 720, 60}};

// A QualitySelector with its label and three checkmarks. A checkmark's index is the quality level
// it stands for, so the order in which they are pushed matters.
struct GraphicsPage {
    explicit GraphicsPage(OptionsRig& rig) {
        skid::SceneObject& page = rig.object("Page_Options");
        selector = &page.addComponent<QualitySelector>();
        selector->txt_Resolution =
            &rig.world.scene().createObject("Txt_Resolution", &page).addComponent<skid::Text>();
        for (int i = 0; i < 3; ++i)
            selector->l_QualityCheckmarks.push_back(
                &rig.world.scene().createObject("Check_" + std::to_string(i), &page));
    }
    std::string shown() const { return selector->txt_Resolution->text; }
    QualitySelector* selector = nullptr;
};

TEST(QualitySelectorTest, StepsSkipSizesSharingAWidthOrHeightAndWrapAround) {
    struct Case {
        int from;
        int step;
        int to;
        const char* shown;
    };
    const Case cases[] = {
        {0, +1, 2, "1024x768"},  // skips 800x600 at 75 Hz
        {2, -1, 1, "800x600"},   // stops on the 75 Hz entry
        {3, +1, 0, "800x600"},   // wraps past the end
        {0, -1, 3, "1280x720"},  // and before the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.step);
        OptionsRig rig;
        rig.app.setHeadlessModes(kModes);
        GraphicsPage page(rig);
        rig.start();
        // Set after start(), because starting picks the entry that matches the display's current
        // size and would overwrite it.
        page.selector->currentResolution = c.from;
        page.selector->ChooseResolution(c.step);
        EXPECT_EQ(page.selector->currentResolution, c.to);
        EXPECT_EQ(page.shown(), c.shown);
        // Choosing moves only the index and the label; the display stays on entry 0 until
        // ValidateResolution is called.
        EXPECT_EQ(rig.app.currentResolution(), kModes[0]) << "nothing applies before validation";
    }
}

// No entry differs in size here, so a search that waited for a different one would never end. From
// 1 it tries 0, comes round to 1 and stops. Starting on 1 also shows that the last match is taken,
// not the first.
TEST(QualitySelectorTest, AListOfOneSizeEndsTheSearchAfterOnePass) {
    OptionsRig rig;
    rig.app.setHeadlessModes({{800, 600, 60}, {800, 600, 75}});
    GraphicsPage page(rig);
    rig.start();
    EXPECT_EQ(page.selector->currentResolution, 1) << "the last entry of the current size";
    page.selector->ChooseResolution(+1);
    EXPECT_EQ(page.selector->currentResolution, 1) << "back where it started";
}

TEST(QualitySelectorTest, StartShowsTheCurrentSizeAndLevelAndValidationAppliesAndKeepsTheChoice) {
    OptionsRig rig;
    rig.app.setHeadlessModes(kModes);
    // The size and level are set before start() so that the page has to read them from the
    // application; 1024x768 is entry 2.
    rig.app.setResolution(1024, 768, false);
    rig.app.setQualityLevel(1);
    GraphicsPage page(rig);
    rig.start();
    EXPECT_EQ(page.shown(), "1024x768");
    EXPECT_EQ(page.selector->currentResolution, 2);
    EXPECT_TRUE(page.selector->l_QualityCheckmarks[1]->activeSelf());
    EXPECT_FALSE(page.selector->l_QualityCheckmarks[2]->activeSelf());

    // Unlike a resolution, a quality level takes effect and is stored at once. The sample count
    // shows that the level's render settings changed along with its number.
    page.selector->ChooseQualitySettings(2);
    EXPECT_EQ(rig.app.qualityLevel(), 2);
    EXPECT_TRUE(rig.app.quality().render.msaaSamples > 0);
    EXPECT_FALSE(page.selector->l_QualityCheckmarks[1]->activeSelf());
    EXPECT_TRUE(page.selector->l_QualityCheckmarks[2]->activeSelf());
    EXPECT_EQ(rig.store->getInt("QualityLevel"), 2);

    // Steps from entry 2 to entry 3, 1280x720. Validation then applies it in fullscreen and stores
    // the width and height, the two keys FrameRateSetting reads at the next start.
    page.selector->ChooseResolution(+1);
    page.selector->ValidateResolution();
    EXPECT_EQ(rig.app.currentResolution(), kModes[3]);
    EXPECT_TRUE(rig.app.isFullscreen());
    EXPECT_EQ(rig.store->getInt("ScreenWidth"), 1280);
    EXPECT_EQ(rig.store->getInt("ScreenHeight"), 720);
}

TEST(FrameRateSettingTest, StartAppliesTheRateAndTheStoredChoiceOrAnOfferedStandIn) {
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> stored;
        Resolution expected;
    };
    const Case cases[] = {
        {"nothing stored: the window stays", std::nullopt, kModes[0]},
        {"stored and offered", std::pair{1024, 768}, kModes[2]},
        {"no longer offered: the nearest in pixels", std::pair{1366, 768}, kModes[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsRig rig;
        rig.app.setHeadlessModes(kModes);
        if (c.stored) {
            rig.store->setInt("ScreenWidth", c.stored->first);
            rig.store->setInt("ScreenHeight", c.stored->second);
        }
        // The stored values have to be in place before start(), which is when the component
        // applies them.
        rig.store->setInt("QualityLevel", 0);
        rig.object("Options_Start").addComponent<FrameRateSetting>().frameRate = 60;
        rig.start();
        EXPECT_EQ(rig.app.targetFrameRate(), 60);
        EXPECT_EQ(rig.app.currentResolution(), c.expected);
        EXPECT_EQ(rig.app.qualityLevel(), 0);
    }
}

TEST(MenuDecorationTest, RotationTurnsTenDegreesASecondAndTheScalePlaysOnce) {
    OptionsRig rig;
    skid::SceneObject& wheel = rig.object("Wheel");
    wheel.addComponent<SimpleRotation>();
    skid::SceneObject& logo = rig.object("Logo");
    auto& scale = logo.addComponent<SimpleScale>();
    // The curve runs from 0 to 2 over one unit of time, so a finished animation leaves the x scale
    // at 2.
    scale.curveX = skid::Curve::linear(0, 0, 1, 2);
    scale.curveY = skid::Curve::constant(1);
    scale.targetWidget = &logo;
    rig.start();
    // Read after start(), which has already run a frame and may have turned the wheel. The
    // tolerance of 0.5 allows for the turn being added up frame by frame.
    const float yaw0 = wheel.transform().eulerAngles().y;
    scale.startAnimation = true;
    rig.world.runSeconds(1);
    EXPECT_NEAR(wheel.transform().eulerAngles().y - yaw0, 10.0f, 0.5f);
    EXPECT_FALSE(scale.startAnimation) << "half a second at speed 2 finishes it";
    EXPECT_FLOAT_EQ(logo.transform().localScale().x, 2.0f);
    // The time already stands at the end of the curve, so the flag is cleared within a single
    // frame instead of half a second.
    scale.startAnimation = true;
    rig.world.runFrame();
    EXPECT_FALSE(scale.startAnimation) << "the time is never reset: it plays once";
}

}  // namespace
}  // namespace options_test
