#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/VectorImages.h"

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

// Takes every four vertices as one quad whose first and third are opposite corners, top left and
// bottom right. This holds only for meshes made of quads; an empty mesh gives an empty list.
std::vector<Rect> QuadRects(const UiMesh& mesh) {
    std::vector<Rect> rects;
    const auto& v = mesh.Vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        rects.push_back(Rect::FromMinMax(v[i].position, v[i + 2].position));
    return rects;
}

TEST_F(UiFixture, MaskClipsQuadsAndTheirTextureCoordinates) {
    SceneObject& viewport = Box("Viewport", {100, 860, 100, 100}); // screen 50..150 both ways
    viewport.AddComponent<RectMask>();
    viewport.GetComponent<Image>()->SetColor(Color::Clear());
    Box("Item", {100, 50, 100, 40}, &viewport); // screen x 100..200, y 80..120: right half outside
    canvas->BuildMesh(device);
    const auto rects = QuadRects(canvas->Mesh());
    ASSERT_EQ(rects.size(), 1u) << "the invisible viewport adds nothing";
    EXPECT_EQ(rects[0], (Rect{100, 80, 50, 40}));
    const auto& v = canvas->Mesh().Vertices();
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.5f) << "the texture is cut where the rectangle is";

    // Group alpha multiplies down (once it holds still: a group whose alpha has just changed is a
    // fading picture, see CanvasFade); zero alpha draws nothing below.
    viewport.AddComponent<CanvasGroup>().alpha = 0.5f;
    canvas->BuildMesh(device);
    canvas->BuildMesh(device);
    EXPECT_FLOAT_EQ(canvas->Mesh().Vertices()[0].color.a, 0.5f);
    viewport.GetComponent<CanvasGroup>()->alpha = 0.0f;
    canvas->BuildMesh(device);
    EXPECT_TRUE(canvas->Mesh().Vertices().empty());
}

// A mask inside a mask clips to where both overlap, not to the inner one alone.
TEST_F(UiFixture, AMaskInsideAMaskClipsToWhereBothOverlap) {
    SceneObject& outer = Box("Outer", {100, 860, 100, 100}); // screen 50..150 both ways
    outer.AddComponent<RectMask>();
    outer.GetComponent<Image>()->SetColor(Color::Clear());
    SceneObject& inner = Box("Inner", {100, 50, 100, 40}, &outer); // screen x 100..200, y 80..120
    inner.AddComponent<RectMask>();
    inner.GetComponent<Image>()->SetColor(Color::Clear());
    Box("Item", {50, 20, 300, 100}, &inner); // screen x 0..300, y 50..150: over both edges
    canvas->BuildMesh(device);
    EXPECT_EQ(QuadRects(canvas->Mesh()), (std::vector<Rect>{{100, 80, 50, 40}}));
}

TEST_F(UiFixture, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
    SceneObject& panel = Box("Panel", {270, 480, 200, 100}); // screen x 170..370, y 430..530
    auto& image = *panel.GetComponent<Image>();
    image.SetRoundedRect(20.0f);
    canvas->BuildMesh(device);
    auto rects = QuadRects(canvas->Mesh());
    ASSERT_EQ(rects.size(), 9u);
    EXPECT_EQ(rects[0], (Rect{170, 430, 20, 20})) << "top-left corner";
    // Quads come row by row, so index 4 is the middle one: 200 - 2 * 20 = 160 wide and 100 - 2 *
    // 20 = 60 high.
    EXPECT_EQ(rects[4], (Rect{190, 450, 160, 60})) << "centre";
    EXPECT_EQ(rects[8], (Rect{350, 510, 20, 20})) << "bottom-right corner";

    image.SetRoundedRect(80.0f); // corners of 80 + 80 do not fit a height of 100
    canvas->BuildMesh(device);
    rects = QuadRects(canvas->Mesh());
    ASSERT_EQ(rects.size(), 6u) << "the middle row is empty when the corners meet";
    // Only the height is short, so the corners shrink to 50 high but stay 80 wide. Two rows of
    // three quads remain.
    EXPECT_EQ(rects[0], (Rect{170, 430, 80, 50}));
}

TEST_F(UiFixture, FilledImagesShowTheirShareFromTheirOrigin) {
    SceneObject& bar = Box("Bar", {270, 480, 200, 20}); // screen x 170..370, y 470..490
    auto& image = *bar.GetComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    // Rebuilds on each call so that the fields just changed take effect; at(0) throws if nothing
    // was drawn.
    const auto first = [&] {
        canvas->BuildMesh(device);
        return QuadRects(canvas->Mesh()).at(0);
    };
    EXPECT_EQ(first(), (Rect{170, 470, 50, 20}));
    image.fillOrigin = Image::FillOrigin::Right;
    EXPECT_EQ(first(), (Rect{320, 470, 50, 20}));
    image.fillMethod = Image::FillMethod::Vertical;
    image.fillOrigin = Image::FillOrigin::Bottom;
    // A quarter of the height of 20 is 5, and measured from the bottom edge at 490 it starts at
    // 485.
    EXPECT_EQ(first(), (Rect{170, 485, 200, 5}));
    image.fillAmount = 0.0f;
    canvas->BuildMesh(device);
    EXPECT_TRUE(canvas->Mesh().Vertices().empty());
}

// A rounded bar filled partly keeps its round start and is cut straight at the fill's edge,
// texture and all; filled wholly it is the sliced picture.
TEST_F(UiFixture, AFilledRoundedBarShowsItsShareOfTheSlicedPicture) {
    SceneObject& bar = Box("Bar", {270, 480, 200, 20}); // screen x 170..370, y 470..490
    auto& image = *bar.GetComponent<Image>();
    image.SetRoundedRect(10.0f);
    canvas->BuildMesh(device);
    const auto sliced = QuadRects(canvas->Mesh());
    ASSERT_EQ(sliced.size(), 6u) << "two rows of corners, no middle row";
    image.type = Image::Type::Filled;
    image.fillAmount = 1.0f;
    canvas->BuildMesh(device);
    EXPECT_EQ(QuadRects(canvas->Mesh()), sliced);

    image.fillAmount = 0.25f; // to x 220: the left corners and part of the middle column
    canvas->BuildMesh(device);
    auto rects = QuadRects(canvas->Mesh());
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], (Rect{170, 470, 10, 10})) << "the top-left corner keeps its size";
    EXPECT_EQ(rects[1], (Rect{180, 470, 40, 10}));
    EXPECT_EQ(rects[3], (Rect{180, 480, 40, 10}));
    const auto& v = canvas->Mesh().Vertices();
    const float middleU = v[4].uv.x; // the middle column starts at the corner's edge of the texture
    EXPECT_FLOAT_EQ(v[5].uv.x, middleU + (1.0f - 2.0f * middleU) * 40.0f / 180.0f) << "its texture is cut with it";

    image.fillOrigin = Image::FillOrigin::Right;
    image.fillAmount = 0.03f; // 6 pixels: within the right corners
    canvas->BuildMesh(device);
    rects = QuadRects(canvas->Mesh());
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (Rect{364, 470, 6, 10}));
    image.fillMethod = Image::FillMethod::Vertical;
    image.fillOrigin = Image::FillOrigin::Bottom;
    image.fillAmount = 0.5f;
    canvas->BuildMesh(device);
    for (const Rect& r : QuadRects(canvas->Mesh()))
        EXPECT_GE(r.y, 480.0f) << "the lower half";
    image.fillAmount = 0.0f;
    canvas->BuildMesh(device);
    EXPECT_TRUE(canvas->Mesh().Vertices().empty());
}

TEST_F(UiFixture, RadialFillCoversItsShareOfTheArea) {
    SceneObject& dial = Box("Dial", {270, 480, 100, 100});
    auto& image = *dial.GetComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::FillOrigin::Top;
    const auto area = [&](float amount) {
        image.fillAmount = amount;
        canvas->BuildMesh(device);
        const auto& v = canvas->Mesh().Vertices();
        const auto& idx = canvas->Mesh().Indices();
        float sum = 0.0f;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            // Half the cross product of two sides is the triangle's area; the absolute value makes
            // the winding order irrelevant.
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    };
    // Each eighth of a turn sweeps an eighth of a square's area (the corners are at odd 45 degrees).
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f})
        EXPECT_NEAR(area(amount), 10000.0f * amount, 1.0f) << amount;
    // Clockwise from the top: a quarter covers the upper right of the square.
    area(0.25f);
    // The centre is at (270, 480), so no vertex may lie left of it or below it, apart from
    // rounding.
    for (const RenderVertex& vertex : canvas->Mesh().Vertices()) {
        EXPECT_GE(vertex.position.x, 270.0f - 0.01f);
        EXPECT_LE(vertex.position.y, 480.0f + 0.01f);
    }
}

// A rasteriser that only counts the pictures it is asked for.
class CountingVectorImages final : public VectorImages {
public:
    CountingVectorImages() { previous = SetCurrent(this); }
    ~CountingVectorImages() override { SetCurrent(previous); }
    std::vector<std::pair<std::string, int>> rasterised;
    PixelImage Rasterise(const std::string& path, int width, int height) override {
        rasterised.emplace_back(path, width);
        return PixelImage(width, height);
    }

private:
    VectorImages* previous = nullptr;
};

// Images of one file at one size share a picture until the last of them lets it go; another size
// or file is a picture of its own.
TEST_F(UiFixture, SvgImagesOfOneFileAndSizeShareOnePicture) {
    CountingVectorImages images;
    const std::size_t before = SvgImage::SharedPictureCount();
    const auto icon = [&](const std::string& path, float side, float x) -> SceneObject& {
        SceneObject& object = SceneObject::Create(path, root);
        object.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {side, side}, {x, 100.0f});
        object.AddComponent<SvgImage>(path);
        return object;
    };
    SceneObject* locks[] = {&icon("lock.svg", 40, 50), &icon("lock.svg", 40, 110), &icon("lock.svg", 40, 170)};
    icon("lock.svg", 60, 300);
    icon("star.svg", 40, 400);
    canvas->BuildMesh(device);
    using Picture = std::pair<std::string, int>;
    EXPECT_EQ(images.rasterised, (std::vector<Picture>{{"lock.svg", 40}, {"lock.svg", 60}, {"star.svg", 40}}));
    EXPECT_EQ(device.sizes.size(), 3u) << "one texture per picture";
    EXPECT_EQ(SvgImage::SharedPictureCount(), before + 3);
    const auto& batches = canvas->Mesh().Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].indexCount, 18u) << "the three small locks draw one texture";
    const TextureId lockTexture = batches[0].texture;

    // Two of the small locks go: the third still draws the picture; with it the picture goes.
    locks[0]->Destroy();
    locks[1]->Destroy();
    canvas->BuildMesh(device);
    EXPECT_TRUE(device.destroyed.empty());
    locks[2]->Destroy();
    EXPECT_EQ(device.destroyed, std::vector<TextureId>{lockTexture});
    EXPECT_EQ(SvgImage::SharedPictureCount(), before + 2);
    EXPECT_EQ(images.rasterised.size(), 3u) << "nothing rasterised again";

    // A new lock of that size rasterises it afresh.
    icon("lock.svg", 40, 50);
    canvas->BuildMesh(device);
    EXPECT_EQ(images.rasterised.size(), 4u);
    EXPECT_EQ(images.rasterised.back(), (Picture{"lock.svg", 40}));
}

// Triangles given by index: the last vertex is taken, one past it or below zero is refused, and so
// is a count of indices that is not whole triangles; a refused call adds nothing.
TEST(UiMeshTriangles, IndicesOutsideTheVerticesAreRefused) {
    enum class Outcome { Added, OutOfRange, NotWholeTriangles };
    const Color white = Color::FromRGBA8(255, 255, 255);
    const std::vector<RenderVertex> v = {{{0, 0}, white, {}}, {{10, 0}, white, {}}, {{0, 10}, white, {}}};
    const struct {
        std::vector<int> indices;
        Outcome outcome;
    } cases[] = {
        {{0, 1, 2}, Outcome::Added},          {{0, 1, 3}, Outcome::OutOfRange},
        {{-1, 1, 2}, Outcome::OutOfRange},    {{0, 1, 2, 0}, Outcome::NotWholeTriangles},
        {{0, 1}, Outcome::NotWholeTriangles},
    };
    for (const auto& c : cases) {
        // A fresh mesh for each row, so the vertex counts below start from zero.
        UiMesh mesh;
        switch (c.outcome) {
        case Outcome::Added:
            mesh.AddTriangles(0, v, c.indices);
            EXPECT_EQ(mesh.VertexCount(), 3u);
            // Goes to the next row, past the check after the switch that a refused call left the
            // mesh empty.
            continue;
        case Outcome::OutOfRange:
            EXPECT_THROW(mesh.AddTriangles(0, v, c.indices), std::out_of_range) << c.indices[0];
            break;
        case Outcome::NotWholeTriangles:
            EXPECT_THROW(mesh.AddTriangles(0, v, c.indices), std::invalid_argument) << c.indices.size();
            break;
        }
        EXPECT_EQ(mesh.VertexCount(), 0u);
    }
}

} // namespace
