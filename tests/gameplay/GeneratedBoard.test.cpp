// Generated boards in the gameplay scene: what the screen shows while the generator searches, and
// the board that still appears when every seed of the level number is refused.
#include "BoardFixture.h"
#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlPlatform.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "generation/LevelGenerationDriver.h"

#include <gtest/gtest.h>

namespace {

std::string Serialized(const LevelModel& level) {
    return LevelRecordJson::ToJson(LevelFactory::SerializeLevelModel(level)).dump();
}

// The attempts each level number of set 0 needs, from 0 up to `count` (0 for an exhausted one).
std::vector<std::int32_t> AttemptsOfSetZero(const std::vector<LevelGeneratorParameters>& sets, std::int32_t count) {
    LevelGenerationDriver driver(sets);
    std::vector<std::int32_t> attempts;
    for (std::int32_t levelNumber = 0; levelNumber < count; ++levelNumber) {
        const auto found = driver.GenerateLevelNow(levelNumber, 0);
        attempts.push_back(found ? found->attempts : 0);
    }
    return attempts;
}

// The shipped scene drawn headless into a 540 x 960 screen.
class RenderedBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Loom::PlatformOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        platform.emplace(options);
        render = Loom::Renderer::Attach(Loom::FrameLoop::Main(), platform->Device());
    }
    void TearDown() override {
        Loom::SceneManager::Reset();
        Loom::FrameLoop::Main().RemoveSystem(render);
        platform.reset();
        BoardFixture::TearDown();
    }
    std::optional<Loom::SdlPlatform> platform;
    Loom::SystemHandle render;
};

// Level numbers whose search outlasts the first frame: that frame shows the scheme's background
// over the whole screen, never the black of an empty frame.
TEST_F(RenderedBoardTest, TheFirstFrameOfALongSearchShowsTheBackground) {
    // Fewer attempts a frame than a run with a fixed time step makes, so that plenty of level
    // numbers outlast the first frame.
    constexpr std::int32_t perFrame = 20;
    const std::vector<std::int32_t> attempts = AttemptsOfSetZero(Content()->generatorParameters, 600);
    std::vector<std::int32_t> slow;
    for (std::int32_t levelNumber = 0; levelNumber < static_cast<std::int32_t>(attempts.size()) && slow.size() < 3;
         ++levelNumber)
        if (attempts[levelNumber] > 3 * perFrame)
            slow.push_back(levelNumber);
    ASSERT_EQ(slow.size(), 3u) << "fewer than 3 level numbers of set 0 below 600 need more than " << 3 * perFrame
                               << " attempts";

    for (const std::int32_t levelNumber : slow) {
        SCOPED_TRACE("level number " + std::to_string(levelNumber));
        generatedLevelNumber = levelNumber;
        generationAttemptsPerFrame = perFrame;
        Loomkit::Api::LoomApi::currentLevel = {-1, -1};
        Loom::SceneManager::LoadScene("Gameplay");
        Step();
        ASSERT_FALSE(Controller()->gameplayInitialized) << "the search ended in the first frame";
        const Loom::Color background = ColorConfigProvider::GetColorConfig().backgroundColor;
        const Loom::PixelImage screen = platform->ReadScreen();
        for (const auto& [x, y] : {std::pair{2, 2}, {537, 2}, {270, 480}, {2, 957}, {537, 957}}) {
            const std::uint8_t* pixel = screen.At(x, y);
            EXPECT_NEAR(pixel[0] / 255.0f, background.r, 0.02f) << x << "," << y;
            EXPECT_NEAR(pixel[1] / 255.0f, background.g, 0.02f) << x << "," << y;
            EXPECT_NEAR(pixel[2] / 255.0f, background.b, 0.02f) << x << "," << y;
        }
        // The board follows in the frame the fixed count reaches the accepted seed.
        const int frames = (attempts[levelNumber] + perFrame - 1) / perFrame;
        Run(frames - 2);
        EXPECT_FALSE(Controller()->gameplayInitialized);
        Step();
        EXPECT_TRUE(Controller()->gameplayInitialized);
    }
}

// Set 0 with two seeds per level number: most level numbers then have none that passes.
class ExhaustedSearchTest : public BoardFixture {
protected:
    std::shared_ptr<const GameplayContent> SceneContent() override {
        auto content = std::make_shared<GameplayContent>(*Content());
        for (LevelGeneratorParameters& set : content->generatorParameters)
            set.maxSeedPerLevel = 2;
        sets = content->generatorParameters;
        return content;
    }
    std::vector<LevelGeneratorParameters> sets;
};

// The board of the first level number from `levelNumber` on that passes moves on over the
// exhausted ones before it, with a warning for each; loading the level number again gives the
// same board.
TEST_F(ExhaustedSearchTest, TheNextLevelNumbersSeedsGiveTheBoardEveryTime) {
    const std::vector<std::int32_t> attempts = AttemptsOfSetZero(sets, 2000);
    // Two exhausted level numbers, then one that passes.
    std::int32_t levelNumber = 0;
    while (levelNumber + 2 < static_cast<std::int32_t>(attempts.size()) &&
           !(attempts[levelNumber] == 0 && attempts[levelNumber + 1] == 0 && attempts[levelNumber + 2] > 0))
        ++levelNumber;
    ASSERT_LT(levelNumber + 2, static_cast<std::int32_t>(attempts.size()));
    LevelGenerationDriver driver(sets);
    const std::string expected = Serialized(*driver.GenerateLevelNow(levelNumber + 2, 0)->level);

    generatedLevelNumber = levelNumber;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        Loom::Log::Capture capture;
        Load(-1, -1);
        EXPECT_EQ(Serialized(Level()), expected);
        const auto warning = [](std::int32_t from) {
            return "[Gameplay] No seed of level number " + std::to_string(from) +
                   " passes with parameter set 0; playing level number " + std::to_string(from + 1) + " instead";
        };
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Warning),
                  (std::vector<std::string>{warning(levelNumber), warning(levelNumber + 1)}));
        // The driver's own report of each exhausted search stays as it is.
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Error),
                  (std::vector<std::string>(2, "Seed per level count exceeded!")));
        EXPECT_FALSE(Controller()->generatorCallbackAttached);
    }
}

// A set that refuses every board: the controller moves on over a bounded number of level numbers,
// then says that no board is shown and stops listening.
TEST_F(ExhaustedSearchTest, ASetThatRefusesEverythingStopsAfterTheLastLevelNumberTried) {
    Loom::SceneObject::Create("Listener"); // keeps the scene list non-empty between loads
    Loom::Log::Capture capture;
    generatedLevelNumber = 2147483600; // the level numbers tried run past the largest and wrap to 0
    generationAttemptsPerFrame = 10;   // a level number's two seeds and the end of its search in one frame
    Loomkit::Api::LoomApi::currentLevel = {-1, -1};
    Loom::SceneManager::LoadScene("Gameplay");
    LevelGeneratorWrapper::Instance()->generatorParameters[0].starCount = 99; // no board has 99 stars
    Run(GameplayController::MAX_LEVEL_NUMBERS_TRIED + 5);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_FALSE(Controller()->gameplayInitialized);
    EXPECT_FALSE(Controller()->generatorCallbackAttached);
    const auto warnings = capture.Texts(Loom::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), static_cast<std::size_t>(GameplayController::MAX_LEVEL_NUMBERS_TRIED - 1));
    EXPECT_NE(warnings[46].find("level number 2147483646 passes"), std::string::npos) << warnings[46];
    EXPECT_NE(warnings[47].find("level number 2147483647 passes with parameter set 0; playing level number 0"),
              std::string::npos)
        << warnings[47];
    EXPECT_TRUE(capture.Contains(Loom::LogLevel::Error, "[Gameplay] No seed of 100 level numbers in a row passes "
                                                        "with parameter set 0; no board is shown"));
}

} // namespace
