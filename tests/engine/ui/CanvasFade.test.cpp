#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <stdexcept>

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

// The mesh's single group, or a failure.
const UiMesh::Group& OnlyGroup(const UiMesh& mesh) {
    if (mesh.Groups().size() != 1)
        throw std::logic_error("expected one group, found " + std::to_string(mesh.Groups().size()));
    return mesh.Groups()[0];
}

} // namespace

// A group whose alpha changes from frame to frame is handed to the device as one picture at that
// alpha, its contents at their own colours; one holding still (at any alpha) is drawn as before,
// its alpha multiplied into every colour. Only the outermost fading group is a picture.
TEST_F(UiFixture, AGroupWhoseAlphaChangesIsDrawnAsOnePicture) {
    SceneObject& window = Box("Window", {270, 480, 200, 200});
    SceneObject& inner = Box("Inner", {100, 100, 50, 50}, &window);
    Box("Beside", {50, 50, 20, 20}); // outside the window: never in its group
    auto& group = window.AddComponent<CanvasGroup>();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;

    group.alpha = 0.8f;
    canvas->BuildMesh(device);
    const UiMesh& mesh = canvas->Mesh();
    const UiMesh::Group& fading = OnlyGroup(mesh);
    EXPECT_FLOAT_EQ(fading.alpha, 0.8f);
    ASSERT_EQ(mesh.Batches().size(), 2u) << "the group's batch is its own, the next image's another";
    EXPECT_EQ(fading.firstBatch, 0u);
    EXPECT_EQ(fading.batchEnd, 1u);
    ASSERT_EQ(mesh.QuadCount(), 3u);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 1.0f) << "the window at its own colour";
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].color.a, 0.5f) << "the inner group inside the picture";
    EXPECT_FLOAT_EQ(mesh.Vertices()[8].color.a, 1.0f) << "beside the window";

    // Submitted, the recording device's ordinary group drawing multiplies the alpha in.
    device.draws.clear();
    mesh.Submit(device);
    const std::vector<Color> colours = device.QuadColors();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.8f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.4f);
    EXPECT_FLOAT_EQ(colours[2].a, 1.0f);

    // Held still: no picture, alphas multiplied as before; moving again: a picture again.
    canvas->BuildMesh(device);
    EXPECT_TRUE(mesh.Groups().empty());
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 0.8f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].color.a, 0.4f);
    group.alpha = 0.7f;
    canvas->BuildMesh(device);
    EXPECT_FLOAT_EQ(OnlyGroup(mesh).alpha, 0.7f);

    // The inner group fading inside a still window: the inner one is the picture.
    innerGroup.alpha = 0.6f;
    canvas->BuildMesh(device);
    EXPECT_FLOAT_EQ(OnlyGroup(mesh).alpha, 0.7f * 0.6f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 0.7f) << "the window outside the picture";
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].color.a, 1.0f);

    // Fully visible or invisible groups are never pictures.
    for (const float alpha : {1.0f, 0.0f}) {
        group.alpha = alpha;
        innerGroup.alpha = 1.0f;
        canvas->BuildMesh(device);
        EXPECT_TRUE(mesh.Groups().empty()) << alpha;
    }
}

// A group below that ignores its parents' alpha would come out wrong inside a faded picture, so a
// window holding one is drawn the ordinary way; the group itself can still be a picture.
TEST_F(UiFixture, AGroupIgnoringItsParentsKeepsTheWindowOutOfAPicture) {
    SceneObject& window = Box("Window", {270, 480, 200, 200});
    SceneObject& badge = Box("Badge", {100, 100, 50, 50}, &window);
    auto& group = window.AddComponent<CanvasGroup>();
    auto& badgeGroup = badge.AddComponent<CanvasGroup>();
    badgeGroup.ignoreParentGroups = true;
    group.alpha = 0.5f;
    canvas->BuildMesh(device);
    EXPECT_TRUE(canvas->Mesh().Groups().empty());
    EXPECT_FLOAT_EQ(canvas->Mesh().Vertices()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(canvas->Mesh().Vertices()[4].color.a, 1.0f);
    badgeGroup.alpha = 0.25f;
    canvas->BuildMesh(device);
    EXPECT_FLOAT_EQ(OnlyGroup(canvas->Mesh()).alpha, 0.25f);
}

TEST(UiMeshGroups, GroupsDoNotNestAndMustBeClosed) {
    UiMesh mesh;
    EXPECT_THROW(mesh.EndGroup(), std::logic_error);
    mesh.BeginGroup(1, 0.5f);
    EXPECT_THROW(mesh.BeginGroup(2, 0.5f), std::logic_error);
    mesh.AddQuad(0, {0, 0, 4, 4}, {}, Color::White());
    Testing::RecordingDevice device;
    EXPECT_THROW(mesh.Submit(device), std::logic_error);
    mesh.EndGroup();
    mesh.BeginGroup(3, 0.5f);
    mesh.EndGroup();
    EXPECT_EQ(mesh.Groups().size(), 1u) << "an empty group is dropped";
    mesh.AddQuad(0, {4, 0, 4, 4}, {}, Color::White());
    EXPECT_EQ(mesh.Batches().size(), 2u) << "what follows a group is not batched into it";
}
