/*
 * Small helpers make materials, boxes, cameras and the route, and buildRaceFixture puts them
 * together in the caller's scene. One route feeds the road, both kerbs and the minimap line, so
 * these stay aligned. A layer bit keeps the route line out of the two main views and everything
 * else out of the minimap. Tests find objects by name and compare pixels with the colours here, so
 * names, positions and colours cannot change without checking them.
 */
#pragma once
// A small race-like scene built in code for the window tests: ground, a ribbon road loop with
// kerbs, box cars with blob shadows, two split-screen cameras with different skies, an overhead
// minimap camera that sees only the route line, and a marker box with an unlit colour.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace skid::test {

inline constexpr int kMinimapLayer = 8;
inline const Color kLeftSky{0.3f, 0.5f, 0.9f, 1};
inline const Color kRightSky{0.9f, 0.6f, 0.3f, 1};
inline const Color kMarkerColor{1, 0.9f, 0, 1};

inline std::shared_ptr<Material> material(Color c, const char* texture = "", Color second = Color::black(),
                                          float scale = 1, bool unlit = false) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->secondaryColor = second;
    m->texture = texture;
    m->textureScale = scale;
    m->unlit = unlit;
    return m;
}

// Gives 24 points, 15 degrees apart, around the centre (-20, 10) in x and z. Point 0 is (0, 10),
// where the curve heads along +z. The last point is at 345 degrees and the first is not repeated,
// so each user has to close the loop itself.
inline std::vector<RibbonPoint> fixtureRoute() {
    std::vector<RibbonPoint> pts;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * i / 24;
        // An oval whose straight runs along +z through x = 0, under the cars and cameras.
        pts.push_back({{20 * std::cos(a) - 20, 0.02f, 30 * std::sin(a) + 10}, 5, 0});
    }
    return pts;
}

// A kerb strip just outside one edge (side -1 left, 1 right) of a road ribbon made with `road`.
inline RibbonOptions kerbOptions(const RibbonOptions& road, float side) {
    // Starting from the road's options carries its closed flag over, so a kerb joins up wherever
    // the road does.
    RibbonOptions kerb = road;
    kerb.anchor = side;
    // The offset is half the strip width of 0.6, which puts the inner edge of a strip centred
    // there on the road's edge.
    kerb.offset = side * 0.3f;
    kerb.stripWidth = 0.6f;
    kerb.lift = 0.01f;
    return kerb;
}

inline SceneObject& addBox(Scene& scene, const char* name, Vec3 pos, Vec3 size, std::shared_ptr<Material> m,
                           bool isStatic = false) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition(pos);
    auto& r = o.addComponent<MeshRenderer>();
    r.shape = "Box";
    r.size = size;
    r.isStatic = isStatic;
    r.setMaterial(std::move(m));
    return o;
}

inline Camera& addCamera(Scene& scene, const char* name, Vec3 pos, Vec3 euler, Rect viewport, Color sky) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.setViewport(viewport);
    c.backgroundColor = sky;
    // All bits but bit 8 are set, so these cameras skip the layer that the minimap camera draws.
    c.cullingMask = ~(1 << kMinimapLayer);
    c.fog = true;
    c.fogStart = 30;
    c.fogEnd = 120;
    // Fog has the sky's colour, so geometry fades into the background between 30 and 120 units.
    c.fogColor = sky;
    return c;
}

// Fills the scene but does not start it; the tests call this first and world.start() afterwards.
inline void buildRaceFixture(Scene& scene) {
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<DirectionalLight>();

    SceneObject& ground = scene.createObject("Ground");
    auto& g = ground.addComponent<MeshRenderer>();
    g.shape = "Plane";
    g.size = {200, 1, 200};
    g.isStatic = true;
    g.setMaterial(material({0.3f, 0.55f, 0.25f, 1}, "checker", {0.27f, 0.5f, 0.22f, 1}, 0.1f));

    const std::vector<RibbonPoint> route = fixtureRoute();
    SceneObject& road = scene.createObject("Road");
    auto& rr = road.addComponent<MeshRenderer>();
    RibbonOptions loop;
    loop.closed = true;
    rr.setMesh(std::make_shared<Mesh>(MeshBuilder::ribbon(route, loop)));
    rr.isStatic = true;
    rr.setMaterial(material({0.25f, 0.25f, 0.27f, 1}, "asphalt", {0.45f, 0.45f, 0.47f, 1}, 0.25f));
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& k = scene.createObject("Kerb");
        auto& kr = k.addComponent<MeshRenderer>();
        kr.setMesh(std::make_shared<Mesh>(MeshBuilder::ribbon(route, kerbOptions(loop, side))));
        kr.isStatic = true;
        kr.setMaterial(material({0.9f, 0.1f, 0.1f, 1}, "stripes", {0.95f, 0.95f, 0.95f, 1}, 0.5f));
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * i / 12;
        // The crates stand on an oval with radii 27 and 37, each 7 more than the route's, which
        // keeps them off the road. Half their height of 1 is 0.5, so they rest on y = 0.
        addBox(scene, "Crate", {27 * std::cos(a) - 20, 0.5f, 37 * std::sin(a) + 10}, {1.5f, 1, 1.5f},
               material({0.6f, 0.45f, 0.3f, 1}), true);
    }

    SceneObject& red =
        addBox(scene, "RedCar", {-1.5f, 0.25f, 10}, {0.5f, 0.3f, 1}, material({0.85f, 0.1f, 0.1f, 1}));
    // The car's centre is at 0.25, so the shadow lands at 0.25 - 0.22 = 0.03, just above the road
    // points at 0.02.
    red.addComponent<BlobShadow>().offset = {0, -0.22f, 0};
    SceneObject& blue =
        addBox(scene, "BlueCar", {1.5f, 0.25f, 10}, {0.5f, 0.3f, 1}, material({0.1f, 0.2f, 0.9f, 1}));
    // The other way to get a blob shadow: a flag on the renderer in place of a separate component.
    blue.getComponent<MeshRenderer>()->castsBlobShadow = true;
    addBox(scene, "Marker", {0, 2.5f, 25}, {3, 3, 0.5f}, material(kMarkerColor, "", Color::black(), 1, true));

    SceneObject& smoke = scene.createObject("Smoke");
    smoke.transform().setPosition({-4, 0.3f, 14});
    smoke.addComponent<ParticleEffect>().preset = "Smoke";

    addCamera(scene, "LeftCam", {-1.5f, 1.5f, 6}, {8, 0, 0}, {0, 0, 0.5f, 1}, kLeftSky);
    addCamera(scene, "RightCam", {1.5f, 1.5f, 6}, {8, 0, 0}, {0.5f, 0, 0.5f, 1}, kRightSky);

    SceneObject& mm = scene.createObject("MinimapCam");
    // Straight above the centre of the route, which reaches 20 units from there in x and 30 in z.
    mm.transform().setPosition({-20, 80, 10});
    mm.transform().setEulerAngles({90, 0, 0});
    Camera& map = mm.addComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 32;
    map.setViewport({0.78f, 0.7f, 0.2f, 0.28f});
    // The minimap overlaps the right half, so it has to be drawn after the main views, whose depth
    // is left at its default.
    map.depth = 1;
    map.clearFlags = "Color";
    map.backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    map.cullingMask = 1 << kMinimapLayer;

    SceneObject& path = scene.createObject("MinimapPath");
    path.setLayer(kMinimapLayer);
    auto& line = path.addComponent<LineStrip>();
    // One point more than the route: i = 24 wraps to point 0 and closes the line.
    line.setPositionCount(static_cast<int>(route.size()) + 1);
    for (std::size_t i = 0; i <= route.size(); ++i)
        line.setPosition(static_cast<int>(i), route[i % route.size()].position);
    line.startColor = {1, 1, 1, 1};
    line.endColor = {1, 1, 0, 1};
    line.startWidth = line.endWidth = 2;
}

}  // namespace skid::test
