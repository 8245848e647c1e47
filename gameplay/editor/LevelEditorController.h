#pragma once

#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/SerializedLevelModel.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Template.h"
#include "framework/runtime/Singleton.h"
#include "gameplay/editor/CustomLevelStore.h"
#include "generation/LevelGeneratorParameters.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EditorLevelView;
namespace Loom {
class Camera;
class SceneObject;
} // namespace Loom

// The level editor's scene controller: paints a grid of cells into a level record, loads records back
// into the grid, starts from a freshly generated level, plays the record in the gameplay scene and saves
// it (with the moves made while playing as its hints) to the data folder's CustomLevels.
class LevelEditorController : public Loomkit::Runtime::ProtectedSingleton<LevelEditorController> {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;
    using Clock = std::chrono::system_clock;

    // Where the record's place is named (its asset path); the files themselves go to the store below.
    static constexpr const char* LEVEL_DIR = "Assets/_Knotline/Resources/CustomLevels/";
    // Real seconds between two brush changes.
    static constexpr float BRUSH_REPEAT_DELAY = 0.3f;

    std::string levelName;
    std::int32_t levelID = 0;
    std::optional<SerializedLevelModel> currentLoadedLevel;
    // The brush: the colour given to sources, destinations and forced-colour cells, 1 to maxValue.
    static inline std::int32_t value = 1;
    static inline std::int32_t maxValue = 5;
    float lastTimeScroll = 0.0f;
    bool playMode = false;
    Loom::Template editorLevelViewTemplate;
    Point2D size{8, 10};
    EditorLevelView* editorLevelView = nullptr;
    // Fired after each brush change.
    Loom::CallbackList<> WantRepaint;
    static inline bool initialized = false;

    // The files of saved records; none keeps records in memory only (Save then only names the record).
    std::optional<CustomLevelStore> store;
    // Real time (seconds since start-up) and the wall clock, replaceable in tests.
    std::function<float()> realTime;
    std::function<Clock::time_point()> now;
    // The editor's camera, switched off while the gameplay scene plays over it.
    Loom::Camera* editorCamera = nullptr;
    // The generator's parameter sets and attempts per frame (unset: its time budget). The editor's own
    // generator is put away while the gameplay scene (which has one) plays.
    std::vector<LevelGeneratorParameters> generatorParameters;
    std::optional<std::int32_t> generationAttemptsPerFrame;
    // Announced after an operation with what happened, for the panel's status line.
    Loom::CallbackList<const std::string&> StatusChanged;

    LevelEditorController();
    ~LevelEditorController() override;

    // The current record once the editor has started, else null.
    static const SerializedLevelModel* GetCurrentLoadedLevel();
    // The record the gameplay scene is to play: the current one while play was asked for, else null.
    static const SerializedLevelModel* GetPlayedLevel();

    void Create();
    void GenerateLevel();
    void OnLevelGenerated(std::shared_ptr<LevelModel> levelModel, std::int32_t seed);
    void Load();
    void Clear();
    void Save(bool create);
    void SaveWithHints();
    void Play();
    // Leaves play: the gameplay scene goes and the grid shows again.
    void Edit();
    // Reads a saved record into the grid (the store must be set).
    void LoadFile(const std::string& name);
    // The next saved record after the current name (wrapping), loaded; none stored: logged.
    void LoadNextFile();

    // The brush rule of one frame, given the number keys 1..5 that went down and the wheel movement.
    void UpdateBrush(const bool numberKeysDown[5], float wheel);

    // Whole seconds from 2018-01-01 00:00 local time to `time`: the level number of a generated start.
    static std::int32_t GenerationLevelNumber(Clock::time_point time);
    // "yyMMdd-HHmm" of `time` in local time.
    static std::string DefaultLevelName(Clock::time_point time);
    // The record's place name: LEVEL_DIR + name + ".asset".
    static std::string AssetPath(const std::string& name);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Report(const std::string& message);
    void AttachGenerator();
    void DetachGenerator();

    Loom::SceneObject* generatorObject = nullptr;

};
