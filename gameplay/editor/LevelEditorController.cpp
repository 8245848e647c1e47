/*
 * Runs the level editor, moving one current record between the grid, the generator, saved files
 * and the gameplay scene. Create goes from grid to record and Load from record to grid: a
 * generated level and LoadFile end in Load, while SaveWithHints and Play begin with Create.
 * playMode separates editing from playing; while it is set, brush input and generated boards are
 * ignored, and the grid, the camera and the editor's generator are put away until Edit brings them
 * back.
 */
#include "gameplay/editor/LevelEditorController.h"

#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"
#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/editor/EditorLevelView.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"

#include <ctime>
#include <stdexcept>

namespace {

constexpr const char* NO_LEVEL = "No level specified.";
constexpr const char* GAMEPLAY_SCENE = "Gameplay";

// localtime_r fills the caller's own struct, not the shared one std::localtime returns.
std::tm LocalTime(LevelEditorController::Clock::time_point time) {
    const std::time_t seconds = LevelEditorController::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace

LevelEditorController::LevelEditorController()
    : realTime([] { return Loom::Time::realtimeSinceStartup(); }), now([] { return Clock::now(); }) {}

LevelEditorController::~LevelEditorController() = default;

// The pointer leads into the controller's optional, so it must not be kept once the record is
// replaced or the controller is gone.
const SerializedLevelModel* LevelEditorController::GetCurrentLoadedLevel() {
    if (!initialized)
        return nullptr;
    LevelEditorController* controller = Loom::FindObjectOfType<LevelEditorController>(true);
    return controller != nullptr && controller->currentLoadedLevel ? &*controller->currentLoadedLevel : nullptr;
}

const SerializedLevelModel* LevelEditorController::GetPlayedLevel() {
    if (!initialized)
        return nullptr;
    LevelEditorController* controller = Loom::FindObjectOfType<LevelEditorController>(true);
    return controller != nullptr && controller->playMode ? GetCurrentLoadedLevel() : nullptr;
}

void LevelEditorController::Start() {
    editorLevelView = &Loom::Instantiate<EditorLevelView>(editorLevelViewTemplate, &GameObject());
    editorLevelView->Initialize(size);
    AttachGenerator();
    // The event belongs to the class rather than to one generator, so this single connection still
    // serves after the generator has been detached and attached again.
    KeepConnection(LevelGeneratorWrapper::LevelGenerationComplete.Add(
        [this](std::shared_ptr<LevelModel> level, std::int32_t seed) { OnLevelGenerated(std::move(level), seed); }));
    // Set last, so the static getters return null until the grid and generator are in place.
    initialized = true;
}

void LevelEditorController::OnDestroy() {
    // The flag is static and outlives the controller, so it has to be reset by hand.
    initialized = false;
}

void LevelEditorController::AttachGenerator() {
    // Start and Edit both call this; an existing generator is kept rather than doubled.
    if (generatorObject != nullptr)
        return;
    generatorObject = &Loom::SceneObject::Create("Generator", &GameObject());
    generatorObject->AddComponent<LevelGeneratorWrapper>(generatorParameters).attemptsPerFrame =
        generationAttemptsPerFrame;
}

void LevelEditorController::DetachGenerator() {
    if (generatorObject == nullptr)
        return;
    generatorObject->Destroy();
    // AttachGenerator tests this pointer, so leaving it set would stop a new generator from being
    // made.
    generatorObject = nullptr;
}

void LevelEditorController::Report(const std::string& message) {
    Loom::Log::Info("[Editor] " + message);
    StatusChanged.Dispatch(message);
}

void LevelEditorController::Create() {
    // Replaces the whole record, hints included; Save puts the name and id back from levelName and
    // levelID. If CreateLevel throws over its teleports, the previous record stays.
    currentLoadedLevel = editorLevelView->CreateLevel();
}

std::int32_t LevelEditorController::GenerationLevelNumber(Clock::time_point time) {
    std::tm start{};
    // tm_year counts from 1900 and tm_mon from 0. The -1 in tm_isdst leaves the daylight saving
    // question to mktime.
    start.tm_year = 2018 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    const std::time_t origin = std::mktime(&start);
    const std::time_t seconds = Clock::to_time_t(time);
    const double elapsed = std::difftime(seconds, origin);
    // Before 2018 or past 2086 the count leaves the level numbers; it is kept inside them.
    if (elapsed < 0)
        return 0;
    // Compared as a double before the cast, because converting a value outside the int32 range is
    // undefined. A time one day after the origin gives 86400.
    if (elapsed > 2147483646.0)
        return 2147483646;
    return static_cast<std::int32_t>(elapsed);
}

std::string LevelEditorController::DefaultLevelName(Clock::time_point time) {
    const std::tm local = LocalTime(time);
    char text[32];
    // Six digits, a '-' and four digits make eleven characters plus the terminator, well inside
    // the buffer, and they pass CustomLevelStore::IsSafeName.
    std::strftime(text, sizeof text, "%y%m%d-%H%M", &local);
    return text;
}

std::string LevelEditorController::AssetPath(const std::string& name) {
    return std::string(LEVEL_DIR) + name + ".asset";
}

void LevelEditorController::GenerateLevel() {
    editorLevelView->Clear();
    // The result comes back through OnLevelGenerated; until then the grid is empty while
    // currentLoadedLevel still holds the old record.
    LevelGeneratorWrapper::GenerateLevel(GenerationLevelNumber(now()), 0);
}

void LevelEditorController::OnLevelGenerated(std::shared_ptr<LevelModel> levelModel, std::int32_t seed) {
    // A board the gameplay scene generates while the level is played is not the editor's.
    if (playMode)
        return;
    currentLoadedLevel = LevelFactory::SerializeLevelModel(*levelModel);
    Load();
    Report("Generated a level (seed " + std::to_string(seed) + ")");
}

void LevelEditorController::Load() {
    // Runs before the record is tested, so a call with no record leaves an empty grid.
    editorLevelView->Clear();
    if (!currentLoadedLevel) {
        Loom::Log::Error(NO_LEVEL);
        return;
    }
    levelID = currentLoadedLevel->id;
    levelName = currentLoadedLevel->name;
    editorLevelView->LoadLevel(*currentLoadedLevel);
}

void LevelEditorController::Clear() {
    editorLevelView->Clear();
}

// With create set, the record is rebuilt from the grid; without it, the current record is written
// as it stands, which SaveWithHints relies on to keep its hints.
void LevelEditorController::Save(bool create) {
    if (create)
        Create();
    if (!currentLoadedLevel) {
        Loom::Log::Error(NO_LEVEL);
        return;
    }
    // The generated name stays in levelName, so the next save goes to the same file instead of a
    // new one.
    if (levelName.empty())
        levelName = DefaultLevelName(now());
    currentLoadedLevel->name = levelName;
    currentLoadedLevel->id = levelID;
    if (store) {
        const std::filesystem::path written = store->Save(*currentLoadedLevel);
        // A record still being drawn is kept too; the note says why it cannot be played or loaded yet.
        std::string unplayable;
        // Converts the record to JSON and back just to see whether the reader accepts it. The
        // result is dropped and the file is already written, so a refusal merely adds to the
        // status text.
        try {
            LevelRecordJson::FromJson(LevelRecordJson::ToJson(*currentLoadedLevel), written.filename().string());
        } catch (const std::exception& error) {
            unplayable = error.what();
        }
        Report("Saved " + levelName + " to " + written.string() +
               (unplayable.empty() ? std::string() : "; not playable yet: " + unplayable));
    } else {
        Report("Named the level " + AssetPath(levelName));
    }
}

void LevelEditorController::SaveWithHints() {
    Create();
    // The hints go in after Create, which would discard them, and before Save(false), which does
    // not rebuild the record.
    currentLoadedLevel->serializedHints = GameplayController::GetHintData();
    Save(false);
}

void LevelEditorController::Play() {
    // Both playMode and the record are set before the scene loads, since GetPlayedLevel returns
    // null while playMode is off.
    playMode = true;
    Create();
    if (!currentLoadedLevel)
        Loom::Log::Error(NO_LEVEL);
    // The load below is additive, so a gameplay scene left open is unloaded first to avoid two at
    // once.
    if (Loom::SceneManager::GetSceneByName(GAMEPLAY_SCENE) != nullptr)
        Loom::SceneManager::UnloadScene(GAMEPLAY_SCENE);
    if (editorLevelView != nullptr)
        editorLevelView->GameObject().SetActive(false);
    if (editorCamera != nullptr)
        editorCamera->GameObject().SetActive(false);
    DetachGenerator();
    Loom::SceneManager::LoadScene(GAMEPLAY_SCENE, Loom::LoadSceneMode::Additive);
    Report("Playing the level");
}

void LevelEditorController::Edit() {
    if (!playMode)
        return;
    playMode = false;
    if (Loom::SceneManager::GetSceneByName(GAMEPLAY_SCENE) != nullptr)
        Loom::SceneManager::UnloadScene(GAMEPLAY_SCENE);
    // Play merely hid the grid, so its cells come back as they were painted.
    if (editorLevelView != nullptr)
        editorLevelView->GameObject().SetActive(true);
    if (editorCamera != nullptr)
        editorCamera->GameObject().SetActive(true);
    AttachGenerator();
    Report("Back to the editor");
}

void LevelEditorController::LoadFile(const std::string& name) {
    if (!store)
        throw std::logic_error("LevelEditorController: no folder of saved levels");
    // The file is read before the assignment, so a failed read leaves the current record
    // untouched.
    currentLoadedLevel = store->Load(name);
    Load();
    Report("Loaded " + store->PathOf(name).string());
}

void LevelEditorController::LoadNextFile() {
    if (!store)
        throw std::logic_error("LevelEditorController: no folder of saved levels");
    const std::vector<std::string> names = store->List();
    if (names.empty()) {
        Report("No saved levels in " + store->Folder().string());
        return;
    }
    // Starts with the first name as the wrap-around choice. Because List sorts, the first name
    // greater than levelName is the next one: with a, c and e stored, c leads to e, e wraps to a,
    // and an unsaved b leads to c.
    std::string next = names.front();
    for (const std::string& name : names)
        if (name > levelName) {
            next = name;
            break;
        }
    LoadFile(next);
}

void LevelEditorController::UpdateBrush(const bool numberKeysDown[5], float wheel) {
    const float time = realTime();
    // Input inside the delay is dropped, not queued: after a change at 10.0 seconds, one at 10.2
    // is ignored and one at 10.4 counts.
    if (time - lastTimeScroll < BRUSH_REPEAT_DELAY)
        return;
    bool anyKey = false;
    for (int key = 0; key < 5; ++key)
        anyKey = anyKey || numberKeysDown[key];
    if (wheel == 0.0f && !anyKey)
        return;
    // Restarted just when a key or the wheel is used, so idle frames do not prolong the wait.
    lastTimeScroll = time;
    // If several keys went down together, the highest one wins because it is assigned last.
    for (int key = 0; key < 5; ++key)
        if (numberKeysDown[key])
            value = key + 1;
    // Applied on top of a key from the same frame: with maxValue 5, key 5 and a negative wheel
    // step go to 6 and wrap to 1. A positive step from 1 wraps to maxValue.
    if (wheel < 0.0f) {
        ++value;
        if (value > maxValue)
            value = 1;
    } else if (wheel > 0.0f) {
        --value;
        if (value <= 0)
            value = maxValue;
    }
    WantRepaint.Dispatch();
}

void LevelEditorController::Update() {
    // While the level is played the keys and the wheel belong to the board.
    if (playMode)
        return;
    const Loom::InputSystem& input = Loom::InputSystem::Main();
    bool keys[5];
    // Index 0 holds number key 1, matching the key + 1 in UpdateBrush.
    for (int key = 0; key < 5; ++key)
        keys[key] = input.GetKeyDown(Loom::NumberKey(key + 1));
    UpdateBrush(keys, input.WheelDelta());
}
