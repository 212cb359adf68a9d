// Rendered frame time at 1280x720 and 1920x1080 of a track-like scene of about 20,000 lit
// triangles (road, kerbs, walls, trees, crates, four cars), drawn by one chase view or two side by
// side, with a small HUD. Prints milliseconds per frame, FPS and the process's peak resident memory
// while it ran; skips when no GL context can be made.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/platform/render/RenderFixture.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace {

using namespace skid;

using test::kerbOptions;
using test::material;

// The position is local to the parent, or to the scene when there is none. Meshes are shared by
// pointer, so many objects can draw one mesh.
MeshRenderer& addMesh(Scene& scene, Vec3 pos, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                      bool isStatic, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject("Mesh", parent);
    o.transform().setLocalPosition(pos);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setMaterial(std::move(m));
    r.isStatic = isStatic;
    return r;
}

// One lap for t from 0 to 1. Every term repeats after a whole turn, so t slightly above 1 is valid
// and continues past the start at (72, 0.02, 0). The height of 0.02 lifts the road off the ground
// plane.
Vec3 routePoint(float t) {
    const float a = 2 * kPi * t;
    return {60 * std::cos(a) + 12 * std::cos(3 * a), 0.02f, 45 * std::sin(a) + 8 * std::sin(2 * a)};
}

// Returns the number of triangles in the scene.
std::size_t buildTrack(Scene& scene, std::vector<SceneObject*>& cars) {
    std::size_t triangles = 0;
    // Counts per object, not per mesh: the crown shared by 70 trees is added 70 times, as it would
    // be drawn.
    auto count = [&](const MeshRenderer& r) { triangles += r.resolvedMesh()->triangleCount(); };
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<DirectionalLight>();

    count(addMesh(scene, {}, std::make_shared<Mesh>(MeshBuilder::plane(300, 300, 16)),
                  material({0.3f, 0.55f, 0.25f, 1}, "checker", {0.27f, 0.5f, 0.22f, 1}, 0.1f), true));
    std::vector<RibbonPoint> route;
    // Stops at 239/240, because the closed ribbon joins the last point to the first; adding t = 1
    // would repeat a point.
    for (int i = 0; i < 240; ++i)
        route.push_back({routePoint(i / 240.0f), 6, 0});
    RibbonOptions loop;
    loop.closed = true;
    count(addMesh(scene, {}, std::make_shared<Mesh>(MeshBuilder::ribbon(route, loop)),
                  material({0.25f, 0.25f, 0.27f, 1}, "asphalt", {0.45f, 0.45f, 0.47f, 1}, 0.25f), true));
    for (float side : {-1.0f, 1.0f}) {
        count(addMesh(scene, {}, std::make_shared<Mesh>(MeshBuilder::ribbon(route, kerbOptions(loop, side))),
                      material({0.9f, 0.1f, 0.1f, 1}, "stripes", {0.95f, 0.95f, 0.95f, 1}, 0.5f), true));
        WallOptions wall;
        wall.closed = true;
        wall.anchor = side;
        wall.offset = side * 1.2f;
        count(addMesh(scene, {}, std::make_shared<Mesh>(MeshBuilder::wall(route, wall)),
                      material({0.75f, 0.75f, 0.78f, 1}), true));
    }
    auto trunk = std::make_shared<Mesh>(MeshBuilder::cylinder(0.25f, 2, 8));
    auto crown = std::make_shared<Mesh>(MeshBuilder::sphere(1.4f, 12, 8));
    for (int i = 0; i < 70; ++i) {
        const Vec3 p = routePoint(i / 70.0f);
        // Trees alternate between 9 units towards the scene's centre for even i and 9 away from it
        // for odd i. The direction is taken from the centre, not from the road's own normal.
        const Vec3 out = Vec3{p.x, 0, p.z}.normalized() * (i % 2 ? 9.0f : -9.0f);
        count(addMesh(scene, p + out + Vec3{0, 1, 0}, trunk, material({0.45f, 0.3f, 0.15f, 1}), true));
        count(addMesh(scene, p + out + Vec3{0, 3, 0}, crown, material({0.15f, 0.45f, 0.15f, 1}), true));
    }
    auto crate = std::make_shared<Mesh>(MeshBuilder::box({1.2f, 1, 1.2f}));
    // Scaling by 0.75 pulls the crates inside the loop, and the lift of 0.5 is half their height,
    // so they stand on the ground.
    for (int i = 0; i < 40; ++i)
        count(addMesh(scene, routePoint(i / 40.0f + 0.01f) * 0.75f + Vec3{0, 0.5f, 0}, crate,
                      material({0.6f, 0.45f, 0.3f, 1}), true));

    auto body = std::make_shared<Mesh>(MeshBuilder::box({0.5f, 0.16f, 1}));
    auto cabin = std::make_shared<Mesh>(MeshBuilder::box({0.4f, 0.14f, 0.5f}));
    auto wheel = std::make_shared<Mesh>(MeshBuilder::cylinder(0.09f, 0.08f, 12));
    const Color paint[4] = {
        {0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1}, {0.9f, 0.8f, 0.1f, 1}, {0.1f, 0.7f, 0.2f, 1}};
    for (int c = 0; c < 4; ++c) {
        SceneObject& car = scene.createObject("Car");
        cars.push_back(&car);
        count(addMesh(scene, {0, 0.2f, 0}, body, material(paint[c]), false, &car));
        count(addMesh(scene, {0, 0.35f, -0.05f}, cabin, material({0.2f, 0.2f, 0.25f, 1}), false, &car));
        for (int w = 0; w < 4; ++w) {
            // Odd wheels sit at +x and even ones at -x; the first two are at the front. Wheel 2,
            // for example, is at (-0.27, 0.09, -0.33).
            MeshRenderer& r = addMesh(scene, {w % 2 ? 0.27f : -0.27f, 0.09f, w < 2 ? 0.33f : -0.33f}, wheel,
                                      material({0.1f, 0.1f, 0.1f, 1}), false, &car);
            // The cylinder stands upright as built, like the tree trunks; a quarter turn about z
            // lays its axis across the car.
            r.object().transform().setLocalEulerAngles({0, 0, 90});
            // Of a car's four wheels, just the first casts a blob shadow.
            r.castsBlobShadow = w == 0;
            count(r);
        }
    }
    return triangles;
}

// Cars run round the route; each camera chases one of them.
void placeCars(const std::vector<SceneObject*>& cars, const std::vector<SceneObject*>& cams, double time) {
    for (std::size_t c = 0; c < cars.size(); ++c) {
        // A lap takes 50 seconds, with the cars 0.012 of a lap apart: at time 10, car 1 is at 0.2
        // + 0.012 = 0.212. fmod brings later laps back below 1.
        const float t = static_cast<float>(std::fmod(time * 0.02 + c * 0.012, 1.0));
        // The point a little ahead gives the heading. It may pass t = 1 near the end of a lap,
        // which routePoint accepts.
        const Vec3 p = routePoint(t), ahead = routePoint(t + 0.002f);
        cars[c]->transform().setPosition(p + Vec3{c % 2 ? 1.2f : -1.2f, 0, 0});
        cars[c]->transform().setRotation(Quat::lookRotation(ahead - p));
        // There are fewer cameras than cars, so with one view car 0 is followed and with two views
        // cars 0 and 1.
        if (c < cams.size()) {
            // The camera sits 3.5 behind the route point and 1.6 above it. It follows the route,
            // not the car's shift of 1.2 to the side.
            const Vec3 back = (p - ahead).normalized();
            cams[c]->transform().setPosition(p + back * 3.5f + Vec3{0, 1.6f, 0});
            cams[c]->transform().lookAt(p + Vec3{0, 0.4f, 0});
        }
    }
}

// The kernel's peak resident size is reset to the current size, so each case reports its own peak
// (on top of what earlier cases left mapped).
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // rfind from position 0 tests for a prefix. The line gives kilobytes: "VmHWM: 204800 kB"
        // becomes 200, as stod skips the blanks and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    // Reached when the line is absent or the file can't be opened, so 0 means unknown.
    return 0;
}

void BM_RenderFrame(benchmark::State& state) {
    const int views = static_cast<int>(state.range(0));
    const int samples = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    // Comes before the renderer is made, so the memory of the GL context and the scene counts
    // towards this case's peak.
    resetPeakResident();
    Renderer renderer;
    WindowOptions o;
    // Whole-number arithmetic that is exact for the heights used: 720 gives 1280 and 1080 gives
    // 1920.
    o.width = height * 16 / 9;
    o.height = height;
    // With vsync on, a frame would wait for the display and the time would show its refresh rate
    // instead of the work.
    o.vsync = false;
    o.allowOffscreen = true;
    if (!renderer.startWindowed(o)) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    renderer.setQuality({.msaaSamples = samples});
    EngineContext context;
    // A borrowed pointer. The renderer is declared before the context, scene and loop, so it
    // outlives them.
    context.renderer = &renderer;
    Scene scene(context, "Bench");
    FrameLoop loop(context);
    std::vector<SceneObject*> cars, cams;
    const std::size_t triangles = buildTrack(scene, cars);
    for (int v = 0; v < views; ++v) {
        SceneObject& cam = scene.createObject("Cam");
        Camera& c = cam.addComponent<Camera>();
        // One view fills the window; two get half the width each, starting at x = 0 and x = 0.5.
        c.setViewport({v * 0.5f, 0, views == 1 ? 1.0f : 0.5f, 1});
        c.fog = true;
        // Distant objects fade into the background colour, which softens the cut at the far clip
        // distance.
        c.fogColor = c.backgroundColor;
        c.farClip = 400;
        cams.push_back(&cam);
    }
    scene.start();
    TextStyle hud;
    hud.size = 28;
    int drawn = 0;
    for (auto _ : state) {
        placeCars(cars, cams, context.time.time);
        // The simulated step is fixed whatever the frame really took, so fast and slow machines
        // draw the same sequence of car positions.
        loop.runFrame(scene, 1.0f / 60);
        // HUD text goes in after the scene has run and before endFrame, so it belongs to the frame
        // being timed.
        renderer.canvas().drawText("<color=#FFCC00FF>LAP</color> 2/3   1st", {20, 640, 600, 60}, hud);
        renderer.canvas().drawText("01:23:457", {1000, 640, 260, 60}, hud);
        renderer.endFrame();
        // Overwritten each time: the counter shows the last frame, not an average. It can differ
        // from scene_tris, which counts the scene once.
        drawn = renderer.lastFrameStats().triangles;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["scene_tris"] = static_cast<double>(triangles);
    state.counters["drawn_tris"] = drawn;
    state.counters["draws"] = renderer.lastFrameStats().drawCalls;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    // Reads, for example, "1280x720 one view, 4x MSAA, " followed by the video driver; the MSAA
    // part is left out at 0 samples.
    state.SetLabel(std::to_string(renderer.screenWidth()) + "x" + std::to_string(renderer.screenHeight()) +
                   (views == 1 ? " one view" : " split screen") + ", " +
                   (samples ? std::to_string(samples) + "x MSAA, " : "") + renderer.window()->videoDriver());
}
// Views, multisampling (0 as the Low and Medium quality levels draw, 4 as High), window height.
BENCHMARK(BM_RenderFrame)
    ->Args({1, 0, 720})
    ->Args({1, 4, 720})
    ->Args({2, 0, 720})
    ->Args({2, 4, 720})
    ->Args({2, 0, 1080})
    ->Unit(benchmark::kMillisecond)
    // CPU time counts llvmpipe's drawing threads too: the work a frame costs, whatever the load.
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
