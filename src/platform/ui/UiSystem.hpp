#pragma once
// The UI of one scene. Before the frame's onFrame hooks it runs focus navigation and submit (through
// the scene's MenuFocus and its MenuInputModule) and then every pointer's presses and releases, so the
// hooks see this frame's selection. After the late-frame hooks it draws every active widget in scene
// order (parents first, later objects on top). Without a window the input runs exactly the same way.
// The widgets' places are gathered only when something reads them (a move, a pointer, a hit test, a
// drawing), so a frame without UI input and without drawing costs next to nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/SceneSystem.hpp"
#include "platform/ui/CanvasMapping.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/UiDrawer.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiNode.hpp"
#include "platform/ui/UiRoles.hpp"

namespace skid {

class InputDevices;
class MenuFocus;
class RendererPainter;
class SpriteLibrary;
class UiPainter;

class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    void beforeFrame() override;
    void render() override;

    // The window size pointers are measured in, when set; otherwise the renderer's screen, or
    // 1280x720 without a renderer.
    void setScreenSize(int width, int height);
    CanvasMapping mapping() const;

    // Where widgets are drawn: this painter when set, otherwise the renderer's 2D canvas with sprites
    // from `sprites` (the app's library), or nowhere without a renderer.
    void setPainter(UiPainter* painter) { painter_ = painter; }
    void setSprites(const SpriteLibrary* sprites);
    UiPainter* painter();
    std::optional<Vec2> spriteSize(std::string_view sprite);

    // The scene's first enabled MenuFocus on an active object, if any.
    MenuFocus* focus();
    // Called by MenuFocus as it goes live or off.
    void focusLive(MenuFocus& focus, bool live);
    // The topmost object under a canvas point that takes pointer hits, as a press would find it.
    SceneObject* hitTest(Vec2 canvasPoint);

  private:
    struct Press {
        Ref<SceneObject> control;  // the usable control pressed, clicked if released over it
        Ref<SceneObject> trigger;  // the object whose pointer trigger got the down
        Vec2 position;
    };

    // An active object that carries widgets or has some below it; `parent` indexes branches_.
    struct Branch {
        SceneObject* object;
        int parent;
        bool widget;
    };

    void refreshShape();
    bool collectBranch(SceneObject& object, int parent);
    void gather();
    const std::vector<UiNode>& nodes();
    const UiNode* hit(Vec2 canvasPoint);
    const UiNode* nodeOf(const SceneObject& object);
    void navigate(MenuFocus& focus, InputDevices& input, const NavigationSettings& settings,
                  std::optional<MoveDirection> move);
    void processPointers(InputDevices& input, MenuFocus* focus);
    void pressed(int id, Vec2 at, MenuFocus* focus);
    void released(int id, Vec2 at);
    UiDrawer::Tints tints();
    // The outline MenuFocus asks for around the selected control, over everything else.
    void drawFocusFrame(UiPainter& painter);

    UiRoles roles_;
    // The active tree pruned to the widgets' branches, in scene order, and every MenuFocus on it, as
    // of the scene's structure version: the shape changes rarely, positions and flags every frame.
    std::vector<Branch> branches_;
    std::vector<MenuFocus*> focusCandidates_;
    std::optional<std::uint64_t> shapeVersion_;
    // Live in any order; with one, no walk of the scene is needed to find the first.
    std::vector<MenuFocus*> liveFocus_;
    std::vector<UiNode> nodes_;
    bool stale_ = true;
    std::map<int, Press> presses_;
    Ref<SceneObject> hovered_;
    FocusNavigator navigator_;
    std::optional<std::pair<int, int>> screenSize_;
    UiPainter* painter_ = nullptr;
    const SpriteLibrary* sprites_ = nullptr;
    std::unique_ptr<RendererPainter> rendererPainter_;
};

}  // namespace skid
