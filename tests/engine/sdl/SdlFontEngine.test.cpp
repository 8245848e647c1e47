/*
 * Checks text measuring, line rendering and SVG rasterising through the engines that a headless
 * SdlPlatform installs. The fixture starts a new platform for each test, and the tests reach the
 * engines through their Current() accessors. Rendered images are judged by their size and by how
 * many pixels or columns hold ink, not against stored pictures, so small differences in glyph
 * shapes still pass.
 */
#include "engine/sdl/SdlFontEngine.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/VectorImages.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace Loom;

namespace {

// Columns of the line image that hold any ink.
int InkedColumns(const PixelImage& image) {
    int columns = 0;
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y)
            if (image.Alpha(x, y) > 64) {
                // One inked pixel is enough, and the break keeps a column from counting twice.
                // Alpha of 64 or less is ignored, so faint antialiased edges add nothing.
                ++columns;
                break;
            }
    return columns;
}

class SdlFontEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        platform.emplace(options);
        // Must follow the emplace: constructing the platform is what installs the engine.
        fonts = FontEngine::Current();
        // A fatal failure in SetUp skips the test body, so the tests can use the pointer without
        // checking it again.
        ASSERT_NE(fonts, nullptr) << "the platform installs its font engine";
    }
    std::optional<SdlPlatform> platform;
    FontEngine* fonts = nullptr;
};

TEST_F(SdlFontEngineTest, FacesDifferAndLinesMatchTheirMeasure) {
    const std::string text = "Level 12";
    const int body = fonts->MeasureWidth(UiFont::Body, 32, text, TextDirection::Auto);
    const int display = fonts->MeasureWidth(UiFont::Display, 32, text, TextDirection::Auto);
    const int bold = fonts->MeasureWidth(UiFont::BodyBold, 32, text, TextDirection::Auto);
    EXPECT_GT(body, 0);
    EXPECT_NE(body, display) << "the display face is another font";
    EXPECT_GT(bold, body) << "bold is wider";
    const PixelImage line = fonts->RenderLine(UiFont::Display, 32, text, TextDirection::Auto);
    EXPECT_EQ(line.width, display);
    EXPECT_EQ(line.height, fonts->GetMetrics(UiFont::Display, 32).lineHeight);
    // The space and the gaps between letters leave blank columns, so only more than half must hold
    // ink.
    EXPECT_GT(InkedColumns(line), display / 2);
}

TEST_F(SdlFontEngineTest, ScriptsTheFaceLacksComeFromFallbackFaces) {
    // Comfortaa has no Chinese, Arabic or Hebrew: the fallback faces draw them instead of empty boxes.
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"},
        {"Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
        {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"mixed", "Level \xE4\xB8\x80"},
    };
    for (const Case& c : cases) {
        const PixelImage line = fonts->RenderLine(UiFont::Display, 40, c.text, TextDirection::Auto);
        EXPECT_EQ(line.width, fonts->MeasureWidth(UiFont::Display, 40, c.text, TextDirection::Auto)) << c.what;
        EXPECT_GT(InkedColumns(line), line.width / 3) << c.what;
    }
    // Four ideographs are about four em wide.
    const int width = fonts->MeasureWidth(UiFont::Body, 40, cases[0].text, TextDirection::Auto);
    // 4 x 40 = 160 pixels, so widths from 136 to 184 pass.
    EXPECT_NEAR(width, 160, 24);
}

} // namespace

namespace {

// Every icon the game ships reads and draws at the asked size: ink in the middle, none in the corners.
TEST_F(SdlFontEngineTest, EveryIconRasterisesCrisplyAtTheAskedSize) {
    VectorImages* images = VectorImages::Current();
    ASSERT_NE(images, nullptr) << "the platform installs its SVG rasteriser";
    int icons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LOOM_SOURCE_DIR) + "/content/icons")) {
        if (entry.path().extension() != ".svg")
            continue;
        ++icons;
        for (int size : {24, 96}) {
            const PixelImage image = images->Rasterise(entry.path().string(), size, size);
            // Fatal, because the loops below read pixels up to the asked size.
            ASSERT_EQ(image.width, size) << entry.path();
            ASSERT_EQ(image.height, size) << entry.path();
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    inked += image.Alpha(x, y) > 128;
            // At least a tenth must be inked: more than 57 of 576 pixels at size 24, more than 921
            // of 9216 at size 96.
            EXPECT_GT(inked, size * size / 10) << entry.path() << " at " << size;
            EXPECT_EQ(image.Alpha(0, 0), 0) << entry.path() << ": nothing in the corner";
        }
    }
    // The exact count also fails when the folder holds no icons and the loop checked nothing. It
    // has to change whenever an icon is added or removed.
    EXPECT_EQ(icons, 14);
    EXPECT_THROW(images->Rasterise("/nonexistent/icon.svg", 16, 16), std::runtime_error);
}

} // namespace
