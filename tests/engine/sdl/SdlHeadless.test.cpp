#include "engine/app/Screen.h"
#include "engine/render/ShapeTextures.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/TempPath.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Loom;

namespace {

PlatformOptions Headless(int w, int h) {
    PlatformOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    return o;
}

std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1, Color c) {
    return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
}
const int QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};

void ExpectPixel(const PixelImage& image, int x, int y, int r, int g, int b, int tolerance = 3) {
    const std::uint8_t* p = image.At(x, y);
    EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

} // namespace

// Headless drawing needs no display: tinted textures blend over the clear colour, offscreen
// images can be drawn into and then drawn on the screen, and the screen size is published.
TEST(SdlHeadless, DrawsTintedTexturesAndOffscreenImages) {
    SdlPlatform platform(Headless(64, 32));
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 32);
    RenderDevice& device = platform.Device();
    EXPECT_EQ(RenderDevice::Current(), &device);

    const TextureId square = device.CreateTexture(ShapeTextures::Generate(Shape::Square));
    const TextureId target = device.CreateTarget(16, 16);
    device.SetTarget(target);
    device.Clear({0, 0, 1, 1});
    device.DrawGeometry(square, Quad(0, 0, 8, 16, {1, 0, 0, 1}), QUAD_INDICES);

    device.SetTarget(0);
    device.Clear({0, 0, 0, 1});
    device.DrawGeometry(square, Quad(0, 0, 32, 32, {0, 1, 0, 0.5f}), QUAD_INDICES); // half-transparent green
    device.DrawGeometry(target, Quad(32, 0, 64, 32, Color::White()), QUAD_INDICES);
    const PixelImage screen = platform.ReadScreen();
    ASSERT_EQ(screen.width, 64);
    ExpectPixel(screen, 10, 10, 0, 128, 0);
    ExpectPixel(screen, 36, 10, 255, 0, 0); // left half of the offscreen image: red
    ExpectPixel(screen, 60, 10, 0, 0, 255); // right half: its clear colour

    EXPECT_NO_THROW(device.DestroyTexture(9999));
    EXPECT_THROW(device.TextureSize(9999), std::out_of_range);
    EXPECT_THROW(device.LoadPicture("/nonexistent/picture.png"), std::runtime_error);
}

TEST(SdlHeadless, TextHasTheLineHeightAndPngRoundTrips) {
    SdlPlatform platform(Headless(32, 32));
    RenderDevice& device = platform.Device();
    const TextImage one = device.RenderText("Loom", 40);
    const TextImage two = device.RenderText("Loom\nLoom", 40);
    EXPECT_NEAR(one.height, 40, 1);
    EXPECT_NEAR(two.height, 80, 2);
    EXPECT_GT(one.width, 40);
    EXPECT_EQ(device.TextureSize(one.texture), (Vector2{float(one.width), float(one.height)}));
    EXPECT_EQ(device.RenderText("", 40).texture, 0u);

    PixelImage image(3, 2);
    image.At(1, 0)[0] = 200;
    image.At(1, 0)[3] = 255;
    image.At(2, 1)[3] = 77;
    const auto path = LoomTest::UniqueTempPath("loom-sdl-roundtrip", ".png").string();
    SdlRenderDevice::SavePng(image, path);
    const TextureId loaded = device.LoadPicture(path);
    EXPECT_EQ(device.TextureSize(loaded), (Vector2{3, 2}));
    std::remove(path.c_str());
    EXPECT_THROW(SdlRenderDevice::SavePng(image, "/nonexistent/dir/x.png"), std::runtime_error);
}

// A quad drawn again the same way is drawn from an image prepared at its size and tint; it looks the
// same as the ordinary way inside, the images go with their texture, and the memory budget holds.
TEST(SdlHeadless, RepeatedQuadsUsePreparedImagesThatLookTheSame) {
    SdlPlatform platform(Headless(64, 64));
    SdlRenderDevice& device = platform.Device();
    ASSERT_TRUE(device.PreparesQuads()); // headless runs use SDL's software renderer
    const TextureId disc = device.CreateTexture(ShapeTextures::Generate(Shape::Disc, 32));
    const auto frame = [&] {
        device.Clear({0, 0, 0, 1});
        device.DrawGeometry(disc, Quad(4, 4, 31, 31, {1, 0.5f, 0, 1}), QUAD_INDICES);
        // Turned a quarter: still a screen-aligned rectangle.
        const std::vector<RenderVertex> turned = {{{36, 4}, {0, 1, 1, 1}, {0, 1}},
                                                  {{60, 4}, {0, 1, 1, 1}, {0, 0}},
                                                  {{60, 60}, {0, 1, 1, 1}, {1, 0}},
                                                  {{36, 60}, {0, 1, 1, 1}, {1, 1}}};
        device.DrawGeometry(disc, turned, QUAD_INDICES);
        return platform.ReadScreen();
    };
    const PixelImage ordinary = frame();
    EXPECT_EQ(device.PreparedCount(), 0u); // seen once: drawn the ordinary way
    const PixelImage prepared = frame();
    EXPECT_EQ(device.PreparedCount(), 2u);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{17, 17}, {10, 17}, {48, 32}, {2, 2}, {62, 62}}) {
        const std::uint8_t* a = ordinary.At(x, y);
        const std::uint8_t* b = prepared.At(x, y);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k], b[k], 3) << x << "," << y;
    }
    ExpectPixel(prepared, 17, 17, 255, 128, 0);
    ExpectPixel(prepared, 48, 32, 0, 255, 255);

    device.DestroyTexture(disc);
    EXPECT_EQ(device.PreparedCount(), 0u);
    EXPECT_EQ(device.PreparedBytes(), 0u);

    const TextureId square = device.CreateTexture(ShapeTextures::Generate(Shape::Square, 16));
    device.SetPreparedBudget(16 * 16 * 4 * 3); // room for three 16x16 images
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 8; ++i)
            device.DrawGeometry(square, Quad(0, 0, 16, 16, {i / 8.0f, 0, 0, 1}), QUAD_INDICES);
    EXPECT_LE(device.PreparedBytes(), 16u * 16 * 4 * 3);
    device.DrawGeometry(square, Quad(0, 0, 16, 16, {1, 1, 0, 1}), QUAD_INDICES);
    device.DrawGeometry(square, Quad(0, 0, 16, 16, {1, 1, 0, 1}), QUAD_INDICES);
    ExpectPixel(platform.ReadScreen(), 8, 8, 255, 255, 0);
}

// A quad is prepared when it comes back in the next frame, not when it comes back later (an
// animation played again): the gap of frames is tried on both sides of its edge.
TEST(SdlHeadless, QuadsArePreparedOnlyWhenDrawnAgainInTheNextFrame) {
    SdlPlatform platform(Headless(32, 32));
    SdlRenderDevice& device = platform.Device();
    const TextureId disc = device.CreateTexture(ShapeTextures::Generate(Shape::Disc, 16));
    struct Case {
        int framesBetween; // frames begun between the two draws
        std::size_t prepared;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 0}, {5, 0}};
    int size = 8;
    for (const auto& c : cases) {
        ++size; // a quad of its own size for every case
        const std::size_t before = device.PreparedCount();
        device.BeginFrame();
        device.DrawGeometry(disc, Quad(0, 0, static_cast<float>(size), static_cast<float>(size), {1, 1, 1, 1}),
                            QUAD_INDICES);
        for (int i = 0; i < c.framesBetween; ++i)
            device.BeginFrame();
        device.DrawGeometry(disc, Quad(0, 0, static_cast<float>(size), static_cast<float>(size), {1, 1, 1, 1}),
                            QUAD_INDICES);
        EXPECT_EQ(device.PreparedCount() - before, c.prepared) << c.framesBetween << " frames between";
    }
    // Seen again in the frame after a late return, it is prepared after all.
    device.BeginFrame();
    device.DrawGeometry(disc, Quad(0, 0, static_cast<float>(size), static_cast<float>(size), {1, 1, 1, 1}),
                        QUAD_INDICES);
    EXPECT_EQ(device.PreparedCount(), 3u);
}

// A long animation (here 1000 frames of three quads in a new tint every frame) leaves only the
// quads of its last two frames remembered, and none prepared; those of the last frame still are
// prepared when they come back in the next one.
TEST(SdlHeadless, AnAnimationLeavesOnlyItsLastTwoFramesRemembered) {
    SdlPlatform platform(Headless(32, 32));
    SdlRenderDevice& device = platform.Device();
    const TextureId disc = device.CreateTexture(ShapeTextures::Generate(Shape::Disc, 16));
    const auto tint = [](int frame, int quad) {
        const int n = frame * 3 + quad;
        return Color::FromRGBA8(static_cast<std::uint8_t>(n % 256), static_cast<std::uint8_t>(n / 256), 255, 255);
    };
    const auto drawFrame = [&](int frame) {
        device.BeginFrame();
        for (int quad = 0; quad < 3; ++quad)
            device.DrawGeometry(disc, Quad(0, 0, 12, 12, tint(frame, quad)), QUAD_INDICES);
    };
    for (int frame = 0; frame < 1000; ++frame) {
        drawFrame(frame);
        ASSERT_EQ(device.SeenOnceCount(), frame == 0 ? 3u : 6u) << "frame " << frame;
    }
    EXPECT_EQ(device.PreparedCount(), 0u);
    device.BeginFrame();
    device.DrawGeometry(disc, Quad(0, 0, 12, 12, tint(999, 0)), QUAD_INDICES);
    EXPECT_EQ(device.PreparedCount(), 1u);
    EXPECT_EQ(device.SeenOnceCount(), 2u); // the last frame's other two; the returned quad is prepared
}

// Opaque plain colour is written without blending (the same pixels, faster); what is drawn after
// it blends again, in the same call's batch and in the next call, on the screen and offscreen.
TEST(SdlHeadless, OpaqueColourLeavesBlendingOnForWhatFollows) {
    SdlPlatform platform(Headless(32, 16));
    RenderDevice& device = platform.Device();
    const TextureId target = device.CreateTarget(8, 8);
    for (const TextureId into : {target, TextureId{0}}) {
        device.SetTarget(into);
        device.Clear({0, 0, 1, 1});
        device.DrawGeometry(0, Quad(0, 0, 4, 8, {1, 0, 0, 1}), QUAD_INDICES);    // opaque red
        device.DrawGeometry(0, Quad(2, 0, 8, 8, {0, 1, 0, 0.5f}), QUAD_INDICES); // half green over both
        const std::vector<RenderVertex> mixed = {{{0, 0}, {1, 1, 1, 1}, {}},
                                                 {{8, 0}, {1, 1, 1, 1}, {}},
                                                 {{8, 8}, {1, 1, 1, 0.0f}, {}},
                                                 {{0, 8}, {1, 1, 1, 0.0f}, {}}};
        device.DrawGeometry(0, mixed, QUAD_INDICES); // one corner pair clear: blended, not written
        const PixelImage image = into == 0 ? platform.ReadScreen() : device.ReadPixels();
        ExpectPixel(image, 1, 7, 255, 0, 0, 40);     // red, barely whitened at the bottom
        ExpectPixel(image, 0, 0, 255, 255, 255, 40); // the red starts at the first column, under white
        ExpectPixel(image, 3, 7, 128, 128, 0, 40);   // red under half green
        ExpectPixel(image, 6, 7, 0, 128, 128, 40);   // blue under half green
        EXPECT_GT(image.At(6, 7)[2], 100);           // the blue still shows: the last quad blended
    }
}

// An opaque rectangle covers exactly the pixels inside its corners, on both axes, also at
// half-pixel corners (rounded to the nearest pixel edge, as quads are snapped when they are made).
TEST(SdlHeadless, OpaqueRectanglesCoverExactlyTheirPixels) {
    SdlPlatform platform(Headless(16, 16));
    RenderDevice& device = platform.Device();
    struct Case {
        float x0, y0, x1, y1;
        int first, last; // first and last covered pixel, on both axes
    };
    const Case cases[] = {{4, 4, 9, 9, 4, 8}, {3.6f, 3.6f, 8.6f, 8.6f, 4, 8}, {4.4f, 4.4f, 9.4f, 9.4f, 4, 8}};
    // Opaque, and translucent (blended into the screen directly): the same pixels.
    for (const float alpha : {1.0f, 0.5f})
        for (const auto& c : cases) {
            device.Clear({0, 0, 0, 1});
            device.DrawGeometry(0, Quad(c.x0, c.y0, c.x1, c.y1, {1, 0, 0, alpha}), QUAD_INDICES);
            const PixelImage image = platform.ReadScreen();
            for (const int at : {c.first - 1, c.first, c.last, c.last + 1}) {
                const int red = at >= c.first && at <= c.last ? (alpha == 1.0f ? 255 : 128) : 0;
                ExpectPixel(image, at, 6, red, 0, 0, 0);
                ExpectPixel(image, 6, at, red, 0, 0, 0);
            }
        }
}

// A fading group is drawn the ordinary way the first time (each part at the group's alpha, so
// overlapping parts show through each other), then from a picture of the group at full opacity,
// faded as a whole: on the screen and offscreen, moved by fractions of a pixel, with a part changed
// (drawn again into the picture), and dropped when the group is not drawn for a frame.
TEST(SdlHeadless, FadingGroupsAreDrawnFromAPictureOfTheGroup) {
    SdlPlatform platform(Headless(48, 16));
    SdlRenderDevice& device = platform.Device();
    // An opaque white square with a half-transparent square overlapping its right half.
    const auto group = [](float dx, Color over) {
        std::vector<RenderVertex> v = Quad(4 + dx, 4, 20 + dx, 12, Color::White());
        for (const RenderVertex& c : Quad(12 + dx, 4, 28 + dx, 12, over))
            v.push_back(c);
        return v;
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    const std::vector<GeometryBatch> batches = {{0, 0, 12}};
    const Color blue{0, 0, 1, 0.5f}, red{1, 0, 0, 0.5f};
    const TextureId offscreen = device.CreateTarget(48, 16);
    for (const TextureId into : {TextureId{0}, offscreen}) {
        const auto frame = [&](float dx, Color over) {
            device.BeginFrame();
            device.SetTarget(into);
            device.Clear({0, 0, 0, 1});
            device.DrawGroup(7, group(dx, over), indices, batches, 0.5f);
            return into == 0 ? platform.ReadScreen() : device.ReadPixels();
        };
        PixelImage image = frame(0, blue);
        EXPECT_EQ(device.GroupPictureCount(), 0u);
        ExpectPixel(image, 8, 8, 128, 128, 128);
        ExpectPixel(image, 16, 8, 96, 96, 160); // the white shows through the blue
        ExpectPixel(image, 24, 8, 0, 0, 64);

        image = frame(0, blue);
        EXPECT_EQ(device.GroupPictureCount(), 1u);
        ExpectPixel(image, 8, 8, 128, 128, 128);
        ExpectPixel(image, 16, 8, 64, 64, 128); // the blue over the white, then both faded
        ExpectPixel(image, 24, 8, 0, 0, 64);
        ExpectPixel(image, 2, 8, 0, 0, 0);

        image = frame(10.4f, blue); // moved: the same picture, to the nearest pixel
        EXPECT_EQ(device.GroupPictureCount(), 1u);
        ExpectPixel(image, 13, 8, 0, 0, 0);
        ExpectPixel(image, 14, 8, 128, 128, 128);
        ExpectPixel(image, 26, 8, 64, 64, 128);
        ExpectPixel(image, 37, 8, 0, 0, 64);
        ExpectPixel(image, 38, 8, 0, 0, 0);

        image = frame(10.4f, red); // a part changed: drawn again
        EXPECT_EQ(device.GroupPictureCount(), 1u);
        ExpectPixel(image, 18, 8, 128, 128, 128);
        ExpectPixel(image, 26, 8, 128, 64, 64);
        ExpectPixel(image, 34, 8, 64, 0, 0);

        device.BeginFrame(); // a frame without the group
        device.BeginFrame();
        EXPECT_EQ(device.GroupPictureCount(), 0u);
    }

    // A group showing an offscreen image is never kept: what the image shows changes by itself.
    const TextureId camera = device.CreateTarget(8, 8);
    const std::vector<GeometryBatch> showing = {{camera, 0, 6}};
    for (const Color shown : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}) {
        device.BeginFrame();
        device.SetTarget(camera);
        device.Clear(shown);
        device.SetTarget(0);
        device.Clear({0, 0, 0, 1});
        device.DrawGroup(8, Quad(0, 0, 8, 8, Color::White()), QUAD_INDICES, showing, 0.5f);
        EXPECT_EQ(device.GroupPictureCount(), 0u);
        ExpectPixel(platform.ReadScreen(), 4, 4, Color::ToByte(shown.r) / 2, Color::ToByte(shown.g) / 2,
                    Color::ToByte(shown.b) / 2);
    }
}

TEST(FontLocator, FindsTheDefaultFontAndNamesThePackageOfAMissingOne) {
    EXPECT_TRUE(std::filesystem::exists(FontLocator::Find()));
    try {
        FontLocator::Find("No Such Font Family 42", "fonts-nothing");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Font 'No Such Font Family 42' not found through fontconfig: install the Debian "
                               "package 'fonts-nothing'");
    }
}

// A platform that cannot start says why and leaves SDL as it found it, so the next one starts cleanly.
TEST(SdlHeadless, AFailedStartIsClearAndLeavesNothingBehind) {
    PlatformOptions missingFont = Headless(32, 32);
    missingFont.fontFamily = "No Such Font Family 42";
    EXPECT_THROW(SdlPlatform{missingFont}, std::runtime_error);
    EXPECT_THROW(SdlPlatform(Headless(0, 32)), std::invalid_argument);
    SdlPlatform platform(Headless(32, 32));
    EXPECT_EQ(RenderDevice::Current(), &platform.Device());
}
