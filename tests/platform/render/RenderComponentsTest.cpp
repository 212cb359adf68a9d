/*
 * Checks mesh renderers, line strips and images without opening a window. The component tests set
 * fields in a small test world and read back the resolved mesh or material, then look at the
 * render system's lists to see what is registered. The image test writes a PNG, loads it again and
 * compares single pixels. Bad input has to give an empty result, and most of those cases must also
 * leave a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "support/TestWorld.hpp"

namespace skid {
namespace {

TEST(RenderComponentsTest, MeshRendererBuildsItsShapeFromFieldsAndWarnsOnNonsense) {
    test::TestWorld world;
    auto& r = world.scene().createObject("Wheel").addComponent<MeshRenderer>();
    r.shape = "cylinder";
    r.size = {0.3f, 0.1f, 0.3f};
    r.segments = 10;
    r.center = {0, 0.15f, 0};
    auto mesh = r.resolvedMesh();
    ASSERT_TRUE(mesh);
    // Ten segments give 4 triangles each: two for the side quad and one in each end cap.
    EXPECT_EQ(mesh->triangleCount(), 40u);
    EXPECT_NEAR(mesh->bounds().size().x, 0.3f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center().y, 0.15f, 1e-4f);
    EXPECT_EQ(r.resolvedMesh(), mesh) << "unchanged fields reuse the mesh";
    // Changing one component of size is enough to put the kept mesh out of date.
    r.size.y = 0.2f;
    EXPECT_NE(r.resolvedMesh(), mesh);

    Log::Capture log;
    r.shape = "Torus";
    EXPECT_FALSE(r.resolvedMesh());
    EXPECT_TRUE(log.contains("Torus"));

    // The three extra indices form a whole triangle, so the index count still divides by three and
    // only 999, far past a box's vertices, makes the mesh unusable.
    auto broken = std::make_shared<Mesh>(MeshBuilder::box({1, 1, 1}));
    broken->indices.push_back(999);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    // "Torus" alone would make the result null, so the name is cleared to let the broken mesh
    // decide it.
    r.shape.clear();
    r.setMesh(broken);
    EXPECT_FALSE(r.resolvedMesh());
}

TEST(RenderComponentsTest, CloneKeepsMeshesMaterialsAndLinesSetFromCode) {
    test::TestWorld world;
    SceneObject templ(nullptr, "Template");
    auto road = std::make_shared<Mesh>(MeshBuilder::plane(4, 4));
    auto asphalt = std::make_shared<Material>();
    asphalt->texture = "asphalt";
    auto& r = templ.addComponent<MeshRenderer>();
    r.setMesh(road);
    r.setMaterial(asphalt);
    r.castsBlobShadow = true;
    auto& line = templ.addComponent<LineStrip>();
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 3});
    // Index 7 lies outside the count of 2, so the write is dropped: the clone below still has 2
    // points and reads a zero vector there.
    line.setPosition(7, {9, 9, 9});
    line.startWidth = 6;

    world.start();
    SceneObject& copy = world.scene().instantiate(templ);
    auto* cr = copy.getComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->resolvedMesh(), road);
    EXPECT_EQ(cr->materialParams().pattern, TexturePattern::Asphalt);
    EXPECT_TRUE(cr->castsBlobShadow);
    auto* cl = copy.getComponent<LineStrip>();
    EXPECT_EQ(cl->positionCount(), 2);
    EXPECT_EQ(cl->position(1), (Vec3{0, 0, 3}));
    EXPECT_EQ(cl->position(7), Vec3{});
    EXPECT_FLOAT_EQ(cl->startWidth, 6);

    const RenderSystem& sys = world.scene().system<RenderSystem>();
    EXPECT_EQ(sys.meshes().size(), 1u) << "the live copy registered, the template did not";
    copy.setActive(false);
    EXPECT_TRUE(sys.meshes().empty());
    EXPECT_TRUE(sys.lines().empty());
}

TEST(RenderComponentsTest, ImagesRoundTripThroughPngAndBadFilesAreLogLines) {
    const std::string path = (std::filesystem::path(SKID_BINARY_DIR) / "render-roundtrip.png").string();
    Image img(3, 2, {0, 0, 0, 255});
    // Channels are clamped, then rounded: 1.5 becomes 255, -2 becomes 0, and 0.5 * 255 = 127.5
    // becomes 128.
    img.set(0, 0, Rgba8::from({1.5f, 0.5f, -2, 1}));
    img.set(2, 1, {10, 20, 30, 40});
    // Outside the 3 by 2 image, so this must change nothing; reading outside at (9, 9) gives a
    // default pixel.
    img.set(5, 5, {1, 1, 1, 1});
    ASSERT_TRUE(img.writePng(path));
    const auto back = Image::load(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->at(0, 0), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(back->at(2, 1), (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(back->at(9, 9), Rgba8{});

    // Capturing starts after the successful round trip, so the three errors counted are the
    // missing file, the empty image and the folder that does not exist.
    Log::Capture log;
    EXPECT_FALSE(Image::load("/nonexistent/sprite.png").has_value());
    EXPECT_TRUE(log.contains("sprite.png"));
    EXPECT_FALSE(Image().writePng(path));
    EXPECT_FALSE(img.writePng("/nonexistent/dir/out.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace skid
