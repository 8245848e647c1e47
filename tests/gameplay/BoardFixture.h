#pragma once

#include "core/SerializedLevelModel.h"
#include "core/TipModel.h"
#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "framework/api/LoomApi.h"
#include "gameplay/GameplayFeedback.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/scene/GameplayScene.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/ConnectionView.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileView.h"
#include "gameplay/views/TipView.h"
#include "tests/engine/support/EngineFixture.h"

#include <optional>

// The gameplay scene on a 540 x 960 screen, played through the real pointer path.
class BoardFixture : public Loom::Testing::EngineFixture {
protected:
    using Point2D = Loomkit::Utils::Math::Point2D;

    static std::shared_ptr<const GameplayContent> Content() {
        static const auto content = GameplayContent::Load(std::string(LOOM_SOURCE_DIR) + "/content");
        return content;
    }

    // The content the scene is built with; the shipped content unless a test says otherwise.
    virtual std::shared_ptr<const GameplayContent> SceneContent() { return Content(); }
    // The colour scheme the facade names for the next load (the framework's skin command sets it in the game).
    std::string currentSkin = "default";
    // For the next load of a generated board: its level number (unset: random) and the generator's
    // attempts per frame (unset: its time budget).
    std::optional<std::int32_t> generatedLevelNumber;
    std::optional<std::int32_t> generationAttemptsPerFrame;

    void SetUp() override {
        EngineFixture::SetUp();
        Loomkit::Api::LoomApi::Reset();
        Loom::Screen::SetSize(540, 960);
        Loom::Screen::SetDpi(160.0f);
        GameplaySceneSettings settings;
        settings.content = SceneContent();
        settings.feedbackSink = &feedback;
        Loom::SceneManager::RegisterScene("Gameplay", [this, settings](Loom::Scene& scene) {
            GameplaySceneSettings withSkin = settings;
            Loomkit::Api::LoomApi::currentSkin = currentSkin;
            withSkin.generatedLevelNumber = generatedLevelNumber;
            withSkin.generationAttemptsPerFrame = generationAttemptsPerFrame;
            BuildGameplayScene(scene, withSkin);
        });
    }
    void TearDown() override {
        Loom::Screen::SetSafeAreaOverride(std::nullopt);
        Loom::InputSystem::Main().Pointers().ReleaseAll();
        EngineFixture::TearDown();
        Loomkit::Api::LoomApi::Reset();
    }

    // Loads the board of a pack entry ((-1, -1): a generated level) and runs its first frame.
    void Load(int pack, int level) {
        Loomkit::Api::LoomApi::currentLevel = {pack, level};
        Loom::SceneManager::LoadScene("Gameplay");
        Step();
        // A generated board arrives after as many frames as the generator needs seeds.
        for (int frame = 0; frame < 300 && Controller() != nullptr && !Controller()->gameplayInitialized; ++frame)
            Step();
        ASSERT_NE(Controller(), nullptr);
        ASSERT_TRUE(Controller()->gameplayInitialized);
    }

    // The shipped pack entry that is the stored record of that name (a sample of content/levels/samples).
    static std::pair<int, int> EntryOf(const std::string& record) {
        const auto& packs = Content()->levelPacksConfig->levelPacks;
        for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack)
            for (int level = 0; level < packs[pack].NumLevels(); ++level)
                if (const auto* stored = dynamic_cast<const SerializedLevelModel*>(packs[pack].GetLevel(level));
                    stored != nullptr && stored->name == record)
                    return {pack, level};
        ADD_FAILURE() << "no pack holds the record " << record;
        return {-1, -1};
    }
    // Loads the board of the shipped record of that name and runs its first frame.
    void Load(const std::string& record) {
        const auto [pack, level] = EntryOf(record);
        Load(pack, level);
    }

    GameplayController* Controller() const { return GameplayController::InstanceIfExists(); }
    MovementAnimationController& Movement() const { return MovementAnimationController::RequireInstance(); }
    // What the board asked to play since the test began (or last cleared).
    RecordingGameplayFeedback& Feedback() { return feedback; }
    RecordingGameplayFeedback feedback;
    LevelModel& Level() const { return *Movement().levelModel; }
    GameplayModel& Rules() const { return *Movement().gameplayModel; }
    TileModel& TileAt(Point2D cell) const { return *Level().GetTile(cell); }
    TileView& ViewAt(Point2D cell) const { return *Movement().levelView->tiles.At(TileAt(cell).id); }
    TipView& TipViewOf(int tipID) const { return *Movement().levelView->tips.At(tipID); }
    Point2D TipCell(int tipID) const { return Level().tips.At(tipID)->position; }

    Loom::Vector2 Pixel(Point2D cell) const {
        return FindGameplayCamera()->WorldToScreen(ViewAt(cell).CentrePosition());
    }
    void Pointer(Loom::PointerEvent::Kind kind, Loom::Vector2 pixel) {
        Loom::InputSystem::Main().Queue().PushPointer(kind, pixel);
        Step();
    }
    // Moves a pressed pointer from one cell centre to another in small steps, a few frames each.
    void Slide(Point2D from, Point2D to, float share = 1.0f) {
        const Loom::Vector2 a = Pixel(from), b = Pixel(to);
        for (int i = 1; i <= 6; ++i)
            Pointer(Loom::PointerEvent::Kind::Move, a + (b - a) * (share * static_cast<float>(i) / 6.0f));
        Run(8);
    }
    // Presses on `path[0]`, drags through the cells, releases on the last.
    void Drag(const std::vector<Point2D>& path, bool release = true) {
        Pointer(Loom::PointerEvent::Kind::Down, Pixel(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i)
            Slide(path[i - 1], path[i]);
        if (release) {
            Pointer(Loom::PointerEvent::Kind::Up, Pixel(path.back()));
            Run(10);
        }
    }
    void Click(Point2D cell) {
        Pointer(Loom::PointerEvent::Kind::Down, Pixel(cell));
        Pointer(Loom::PointerEvent::Kind::Up, Pixel(cell));
    }
    // Enabled strips leaving the cell.
    std::vector<ConnectionView*> Strips(Point2D cell) const {
        std::vector<ConnectionView*> strips;
        for (ConnectionView* strip : ViewAt(cell).connectionViews)
            if (strip->IsEnabled())
                strips.push_back(strip);
        return strips;
    }
    std::size_t Count(GameplaySound sound) {
        return static_cast<std::size_t>(std::count(Feedback().sounds.begin(), Feedback().sounds.end(), sound));
    }
};
