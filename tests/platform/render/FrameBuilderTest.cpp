/*
 * Checks how a scene becomes a frame of draw lists, one pass per camera that has something to show
 * on. The fixture fills a test world with cameras, boxes and effects, and its build step runs the
 * builder on the scene's render system at a fixed 1280x720. Each pass holds separate lists for
 * opaque and see-through meshes, lines, shadows and particles, which the tests compare by count,
 * order and position. No renderer takes part.
 */
#include "platform/render/FrameBuilder.hpp"

#include <gtest/gtest.h>

#include "platform/render/BlobShadow.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderSystem.hpp"
#include "support/TestWorld.hpp"

namespace skid {
namespace {

constexpr int kMapLayer = 8;

class FrameBuilderTest : public ::testing::Test {
  protected:
    Camera& camera(const char* name, Vec3 pos, Vec3 euler = {}, Rect vp = {0, 0, 1, 1}) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(euler);
        Camera& c = o.addComponent<Camera>();
        c.setViewport(vp);
        return c;
    }
    // Settings that the builder sorts by can be chosen here: an alpha below 1 makes the box
    // see-through, a static box is merged with others, and the layer is matched against each
    // camera's mask. The box is one unit wide, centred on its position.
    MeshRenderer& box(Vec3 pos, Color color = Color::white(), bool isStatic = false, int layer = 0) {
        SceneObject& o = scene().createObject("Box");
        o.transform().setPosition(pos);
        o.setLayer(layer);
        auto& r = o.addComponent<MeshRenderer>();
        r.shape = "Box";
        r.color = color;
        r.isStatic = isStatic;
        return r;
    }
    Scene& scene() { return world.scene(); }
    // The world is started on the first call only, so a test may start it earlier to run frames
    // before building. The returned frame is the fixture's own and is filled anew by the next
    // call, so read what is needed from one build before making another.
    const RenderFrame& build(const RenderQuality& quality = {}) {
        if (!world.scene().isRunning())
            world.start();
        builder.build(scene().system<RenderSystem>(), 1280, 720, quality, frame);
        return frame;
    }

    test::TestWorld world;
    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(FrameBuilderTest, CamerasDrawInDepthOrderAndSkipEmptyOrDisabledViews) {
    // The overlay is created first but has the greatest depth, so it has to come last. Left and
    // right have equal depths and keep the order they were created in.
    camera("Overlay", {}, {}, {0.8f, 0.8f, 0.2f, 0.2f}).depth = 5;
    camera("Left", {}, {}, {0, 0, 0.5f, 1});
    camera("Right", {}, {}, {0.5f, 0, 0.5f, 1});
    camera("Empty", {}, {}, {0.2f, 0.2f, 0, 0.5f});
    camera("Off", {}, {}, {0, 0, 1, 1}).setEnabled(false);
    const RenderFrame& f = build();
    ASSERT_EQ(f.passCount, 3u);
    EXPECT_EQ(f.passes[0].viewport, (PixelRect{0, 0, 640, 720}));
    EXPECT_EQ(f.passes[1].viewport, (PixelRect{640, 0, 640, 720}));
    // 0.8 * 1280 = 1024 and 0.8 * 720 = 576 for the corner, and 0.2 of each side gives 256 by 144.
    EXPECT_EQ(f.passes[2].viewport, (PixelRect{1024, 576, 256, 144}));
}

TEST_F(FrameBuilderTest, LayersAndTheViewVolumeDecideWhatEachCameraDraws) {
    Camera& main = camera("Main", {0, 1, 0});
    // The two masks are complements, so no object is drawn by both cameras. The main pass loses
    // the route and the fifth box, and the map pass loses the other four boxes.
    main.cullingMask = ~(1 << kMapLayer);
    Camera& map = camera("Map", {0, 50, 10}, {90, 0, 0}, {0.75f, 0.75f, 0.25f, 0.25f});
    map.cullingMask = 1 << kMapLayer;
    map.orthographic = true;
    map.orthographicSize = 20;
    map.depth = 1;
    box({0, 0, 10});
    box({0, 0, -10});                                   // behind the main camera
    box({200, 0, 10});                                  // far outside both views
    box({0, 0, 2000});                                  // beyond the far clip
    box({3, 0, 12}, Color::white(), false, kMapLayer);  // only the map sees it
    SceneObject& lineObj = scene().createObject("Route");
    lineObj.setLayer(kMapLayer);
    lineObj.addComponent<LineStrip>().positions = {{0, 0, 0}, {0, 0, 20}};
    const RenderFrame& f = build();
    ASSERT_EQ(f.passCount, 2u);
    EXPECT_EQ(f.passes[0].opaque.size(), 1u);
    EXPECT_TRUE(f.passes[0].lines.empty());
    EXPECT_EQ(f.passes[1].opaque.size(), 1u);
    // Two points make one segment, which is a quad of two triangles.
    EXPECT_EQ(f.passes[1].lines.vertices.size(), 6u);
    EXPECT_NEAR(f.passes[1].opaque[0].model.transformPoint({}).x, 3, 1e-5f);
}

TEST_F(FrameBuilderTest, StaticMeshesMergeByMaterialIntoWorldSpaceBatches) {
    camera("Main", {0, 5, -20});
    for (int i = 0; i < 20; ++i)
        box({float(i) * 2, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, true);
    box({0, 3, 0}, {1, 0, 0, 1}, true);
    box({0, 6, 0}, {1, 0, 0, 1}, false);
    box({0, 9, 0}, {1, 0, 0, 1}, false);
    const RenderFrame& f = build();
    ASSERT_EQ(f.passCount, 1u);
    const auto& draws = f.passes[0].opaque;
    // Static boxes are grouped by material and come before the moving ones. The single red static
    // box gets a batch of its own, although two moving boxes have the same colour.
    ASSERT_EQ(draws.size(), 4u) << "grey batch, red batch, two moving boxes";
    EXPECT_EQ(draws[0].mesh->triangleCount(), 20u * 12);
    // The batch's vertices are already in world space: the last grey box is centred at 19 * 2 = 38
    // and reaches half a unit further.
    EXPECT_NEAR(draws[0].mesh->bounds().max.x, 38.5f, 1e-4f);
    EXPECT_EQ(draws[1].mesh->triangleCount(), 12u);
    EXPECT_EQ(draws[1].material.color, (Color{1, 0, 0, 1}));

    // A static renderer that goes away is taken out of its batch.
    scene().destroy(*scene().find("Box"));
    // All 23 boxes share one name, and the 19 * 12 = 228 triangles expected show that the one
    // found was grey. A whole frame runs between the removal and the next build.
    world.runFrame();
    EXPECT_EQ(build().passes[0].opaque[0].mesh->triangleCount(), 19u * 12);
}

TEST_F(FrameBuilderTest, SeeThroughMeshesComeLastFarthestFirst) {
    camera("Main", {});
    // The nearer box is created first, so creation order alone would give the wrong result.
    // Blending needs the far surface drawn before the near one that covers it.
    box({0, 0, 5}, {1, 1, 1, 0.5f});
    box({0, 0, 15}, {1, 1, 1, 0.5f});
    box({0, 0, 10});
    const ViewPass& p = build().passes[0];
    ASSERT_EQ(p.opaque.size(), 1u);
    ASSERT_EQ(p.transparent.size(), 2u);
    EXPECT_NEAR(p.transparent[0].viewDepth, 15, 1e-3f);
    EXPECT_NEAR(p.transparent[1].viewDepth, 5, 1e-3f);
}

TEST_F(FrameBuilderTest, LineBandsHaveTheirWidthsAndBlendTheirColours) {
    camera("Map", {0, 30, 0}, {90, 0, 0}).orthographic = true;
    SceneObject& o = scene().createObject("Marker");
    o.transform().setPosition({5, 0, 0});
    auto& line = o.addComponent<LineStrip>();
    // In local space the points are offset by the marker's position, which puts the band's middle
    // at x = 5 instead of 0.
    line.useWorldSpace = false;
    line.positions = {{0, 0, -3}, {0, 0, 3}};
    line.startWidth = 6;
    line.endWidth = 2;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    const auto& v = build().passes[0].lines.vertices;
    ASSERT_EQ(v.size(), 6u);
    // Quad corners: start left, start right, end right; start left, end right, end left.
    EXPECT_NEAR(distance(v[0].position, v[1].position), 6, 1e-4f);
    EXPECT_NEAR(distance(v[2].position, v[5].position), 2, 1e-4f);
    EXPECT_NEAR((v[0].position + v[1].position).x * 0.5f, 5, 1e-4f) << "local points follow the object";
    EXPECT_NEAR(v[0].position.z, -3, 1e-4f);
    EXPECT_EQ(v[0].rgba[0], 255);
    EXPECT_EQ(v[2].rgba[2], 255);
    EXPECT_EQ(v[2].rgba[0], 0);
}

TEST_F(FrameBuilderTest, LinesOfAHigherSortingOrderDrawOnTop) {
    camera("Map", {0, 30, 0}, {90, 0, 0}).orthographic = true;
    auto line = [&](float x, int order) {
        auto& l = scene().createObject("Line").addComponent<LineStrip>();
        l.positions = {{x, 0, -1}, {x, 0, 1}};
        l.sortingOrder = order;
    };
    // Created with orders 1, 0, 0 at x = 1, 2, 3, the lines are drawn as 2, 3, 1. The sort has to
    // be stable, or the two equal ones could swap.
    line(1, 1);
    line(2, 0);
    line(3, 0);
    const auto& v = build().passes[0].lines.vertices;
    ASSERT_EQ(v.size(), 18u);
    // The vertex read is a corner, half a width away from the line's middle, which is why the
    // tolerance is wide.
    EXPECT_NEAR(v[0].position.x, 2, 0.6f) << "equal orders keep their order";
    EXPECT_NEAR(v[6].position.x, 3, 0.6f);
    EXPECT_NEAR(v[12].position.x, 1, 0.6f) << "the higher order comes last";
}

TEST_F(FrameBuilderTest, ShadowsLieUnderTheirObjectsAndParticlesFaceTheCamera) {
    camera("Main", {0, 2, -10});
    SceneObject& car = scene().createObject("Car");
    car.transform().setPosition({1, 0.5f, 0});
    car.transform().setEulerAngles({0, 90, 0});
    auto& shadow = car.addComponent<BlobShadow>();
    shadow.size = {1, 2};
    // The patch ends up at 0.5 - 0.45 = 0.05 above the ground.
    shadow.offset = {0, -0.45f, 0};
    MeshRenderer& body = box({-3, 1, 0});
    body.castsBlobShadow = true;

    SceneObject& fxObj = scene().createObject("Sparks");
    auto& fx = fxObj.addComponent<ParticleEffect>();
    fx.preset = "Sparks";
    fx.playOnStart = false;
    SceneObject& dustObj = scene().createObject("Dust");
    auto& dust = dustObj.addComponent<ParticleEffect>();
    dust.preset = "Dust";
    dust.playOnStart = false;
    // Both effects have their automatic start switched off and are played by hand once the world
    // runs. The ten frames give them time to put particles out.
    world.start();
    fx.play();
    dust.play();
    world.runFrames(10);

    const ViewPass& p = build().passes[0];
    ASSERT_EQ(p.shadows.vertices.size(), 12u);
    // Turned 90 degrees, the 2-long patch runs along x.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, p.shadows.vertices[i].position.x);
        maxX = std::max(maxX, p.shadows.vertices[i].position.x);
        EXPECT_NEAR(p.shadows.vertices[i].position.y, 0.05f, 1e-4f);
    }
    EXPECT_NEAR(maxX - minX, 2, 1e-4f);
    // The box's underside is at 1 - 0.5 = 0.5, and its shadow lies 0.005 above that. The car's
    // patch fills the first six vertices, so this one begins at index 6.
    EXPECT_NEAR(p.shadows.vertices[6].position.y, 0.505f, 1e-4f) << "under the box's bottom face";

    ASSERT_FALSE(p.glowParticles.empty()) << "sparks glow";
    ASSERT_FALSE(p.particles.empty()) << "dust blends";
    for (std::size_t i = 0; i < p.glowParticles.vertices.size(); i += 6) {
        // Vertices 0 and 2 of a quad are opposite corners, so equal z on both means it is not
        // tilted towards or away from the camera.
        const Vec3 a = p.glowParticles.vertices[i].position, b = p.glowParticles.vertices[i + 2].position;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << "a camera looking along z sees the quad face on";
    }
}

TEST_F(FrameBuilderTest, LowerQualityDropsShadowsAndDrawsAnEvenShareOfParticles) {
    camera("Main", {0, 2, -10});
    box({0, 1, 0}).castsBlobShadow = true;
    auto& dust = scene().createObject("Dust").addComponent<ParticleEffect>();
    dust.preset = "Dust";
    dust.playOnStart = false;
    world.start();
    dust.play();
    world.runFrames(30);
    const std::size_t live = dust.particles().size();
    // With ten or more alive, a 0.35 share differs clearly from all of them even with the
    // one-particle tolerance below: 10 would give about 3.5.
    ASSERT_GE(live, 10u);

    EXPECT_EQ(build().passes[0].particles.vertices.size(), live * 6) << "full quality draws every particle";
    const ViewPass& low = build({.blobShadows = false, .particleShare = 0.35f}).passes[0];
    EXPECT_TRUE(low.shadows.vertices.empty());
    const std::size_t drawn = low.particles.vertices.size() / 6;
    EXPECT_NEAR(static_cast<float>(drawn), 0.35f * static_cast<float>(live), 1.0f);
    EXPECT_EQ(dust.particles().size(), live) << "the effect itself runs the same";
}

TEST_F(FrameBuilderTest, TheSceneSunLightsTheFrame) {
    camera("Main", {});
    // A scene without a sun gets the direction of a default light.
    EXPECT_NEAR(build().light.direction.y, Light{}.direction.y, 1e-6f);
    SceneObject& sun = scene().createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});
    auto& l = sun.addComponent<DirectionalLight>();
    l.color = {1, 0.5f, 0.25f, 1};
    l.intensity = 2;
    // The sun was added after the world started, and this build picks it up without a frame being
    // run. A pitch of 90 points it straight down, and the colour is multiplied by the intensity:
    // 0.5 * 2 = 1 and 0.25 * 2 = 0.5.
    const RenderFrame& f = build();
    EXPECT_NEAR(f.light.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(f.light.color.g, 1);
    EXPECT_FLOAT_EQ(f.light.color.b, 0.5f);
}

}  // namespace
}  // namespace skid
