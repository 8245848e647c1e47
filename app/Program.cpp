#include "app/Program.h"

#include "app/ContentCheck.h"
#include "app/GameplayApp.h"
#include "app/InputScript.h"
#include "app/KernelStartup.h"
#include "app/Options.h"
#include "app/PlatformInput.h"
#include "app/RunEnvironment.h"
#include "app/SaveProblemNotice.h"
#include "app/Scenes.h"
#include "app/ShellScenes.h"
#include "core/LevelRecordJson.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Haptics.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlControllerHaptics.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/DataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiInspector.h"
#include "framework/config/ConfigModel.h"
#include "framework/prefs/JSONSave.h"
#include "gameplay/ContentFile.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "services/cloudsave/CloudSaveModule.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace Loom {

namespace {

constexpr float MINIMUM_SPLASH_SECONDS = 1.5f;

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void SaveScreenshot(SdlPlatform& platform, const std::string& file) {
    const std::filesystem::path path(file);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    SdlRenderDevice::SavePng(platform.ReadScreen(), file);
    Log::Info("[App] Screenshot " + file);
}

// The visible interface tree after a frame, for tests and tools.
void SaveUiDump(const std::string& file, int frame) {
    const std::filesystem::path path(file);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << UiInspector::DumpJson(frame);
    if (!out.flush())
        throw std::runtime_error("Cannot write the interface dump '" + file + "'");
    Log::Info("[App] Interface dump " + file);
}

// A scripted tap: a press and a release at the centre of the visible element of that name. A name
// that shows nothing at that frame is a mistake in the script, reported like a bad command line.
void AddTaps(const std::vector<std::string>& names, int frame, std::vector<PlatformEvent>& events) {
    for (const std::string& name : names) {
        const std::optional<Rect> visible = UiInspector::FindVisible(name);
        if (!visible)
            throw UsageError("loom: script: frame " + std::to_string(frame) + ": tap '" + name +
                             "': no visible interface element of that name");
        const Vector2 centre = visible->Center();
        events.push_back(PlatformEvent::Pointer(PlatformEvent::Kind::PointerDown, centre, 0));
        events.push_back(PlatformEvent::Pointer(PlatformEvent::Kind::PointerUp, centre, 0));
    }
}

// --autoplay goes on after a win as a player would, through the real input path: a touch on the
// board opens the result window once the win has settled, and the window's next-level button
// goes on once its stars are awarded. The waits are game time, so a run with a longer time step
// (or a window's real time) waits as long as one at 60 frames a second.
class AutoContinue {
public:
    void AddTaps(std::vector<PlatformEvent>& events) {
        const FrameLoop& loop = FrameLoop::Main();
        for (const auto& [name, seconds] : STEPS) {
            if (!UiInspector::FindVisible(name))
                continue;
            if (current != name) {
                // It appeared during the frame just drawn.
                current = name;
                shownAt = loop.GameTime() - loop.DeltaTime();
                tapped = false;
            }
            if (!tapped && loop.GameTime() - shownAt >= seconds - 1e-3) {
                ::Loom::AddTaps({name}, 0, events);
                tapped = true;
            }
            return;
        }
        current.clear();
    }

private:
    static constexpr std::pair<const char*, double> STEPS[] = {
        {"NextButton", 2.5}, {"SkipButton", 2.5}, {"TouchAnywhere", 2.0 / 3.0}};
    std::string current;
    double shownAt = 0.0;
    bool tapped = false;
};

// The folders and remote URL of the run from the command line. A build tree has no content
// beside the program: the sources' content stands in (the scenes read the folder this settles).
Loomkit::Context::RunFolderOptions RunFolderOptionsFrom(const Options& options) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    Loomkit::Context::RunFolderOptions folders{options.dataDir, options.contentDir, options.remoteConfig, executable,
                                               !options.noAnalytics};
    if (!options.contentDir &&
        !std::filesystem::exists(ResolveContentFolder(std::nullopt, executable) / "levels/levelpacks.json"))
        folders.contentDir = LOOM_SOURCE_CONTENT_DIR;
    const std::filesystem::path data = ResolveDataFolder(options.dataDir);
    if (std::filesystem::exists(data) && !std::filesystem::is_directory(data))
        throw UsageError("loom: the data folder '" + data.string() + "' is not a folder");
    return folders;
}

// The run's sound: the audio system on the frame loop, and the sound device when the run wants
// one. A window opens the device (and goes on silent, with a warning, when there is none); a
// headless run stays silent and needs no device unless SDL_AUDIODRIVER names a driver
// (SDL_AUDIODRIVER=disk records the mix to SDL_DISKAUDIOFILE). Closed before the platform.
class RunAudio {
public:
    RunAudio(FrameLoop& loop, bool headless) : loop(loop) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (!headless || (driver != nullptr && *driver != '\0')) {
            try {
                auto backend = SdlMixerBackend::Open();
                Log::Info("[Audio] Sound through the '" + backend->Driver() + "' audio driver");
                AudioSystem::Main().SetBackend(std::move(backend));
                device = true;
            } catch (const AudioDeviceError& e) {
                Log::Warning(std::string("[Audio] No sound: ") + e.what());
            }
        }
        update = AudioSystem::Main().Attach(loop);
    }
    RunAudio(const RunAudio&) = delete;
    RunAudio& operator=(const RunAudio&) = delete;
    ~RunAudio() {
        loop.RemoveSystem(update);
        AudioSystem::Main().StopAll();
        AudioSystem::Main().SetBackend(nullptr);
    }
    // Whether a device (or the disk recorder) hears the run.
    bool Device() const { return device; }

private:
    FrameLoop& loop;
    SystemHandle update;
    bool device = false;
};

// Ends a run in the same order whether it ends normally or by an error: what is waiting to be
// saved is written while its models still exist, the scene objects (and their textures) go before
// the device does, and the renderer and the input backend are unhooked.
class RunTeardown {
public:
    RunTeardown(FrameLoop& loop, SystemHandle render, InputSystem& input) : loop(loop), render(render), input(input) {}
    RunTeardown(const RunTeardown&) = delete;
    RunTeardown& operator=(const RunTeardown&) = delete;
    ~RunTeardown() {
        try {
            Loomkit::Utils::Structures::PendingSave::FlushAll();
        } catch (const std::exception& e) {
            Log::Error(std::string("[App] Saving at quit failed: ") + e.what());
        }
        try {
            SceneManager::Reset();
        } catch (const std::exception& e) {
            Log::Error(std::string("[App] Closing the scenes failed: ") + e.what());
        }
        TweenManager::Shared().KillAll();
        loop.RemoveSystem(render);
        input.SetBackend(nullptr);
    }

private:
    FrameLoop& loop;
    SystemHandle render;
    InputSystem& input;
};

// The haptics service of the run, installed while it lives.
class RunHaptics {
public:
    RunHaptics(bool record, bool headless) {
        if (record)
            service = std::make_unique<RecordingHaptics>();
        else if (!headless)
            service = std::make_unique<SdlControllerHaptics>();
        Haptics::SetService(service.get());
    }
    ~RunHaptics() { Haptics::SetService(nullptr); }
    RunHaptics(const RunHaptics&) = delete;
    RunHaptics& operator=(const RunHaptics&) = delete;

private:
    std::unique_ptr<IHapticsService> service;
};

int Run(const Options& options) {
    // The language of the run's texts, in place of the desktop's.
    Application::SetLocaleOverride(options.locale);
    // Everything random in the run, the first generated board included, follows from this seed.
    if (options.seed)
        Random::Seed(*options.seed);
    else
        Random::SeedFromClock();
    if (options.now)
        WallClock::Set(*options.now);
    Application::SetLaunchLink(options.link.value_or(""));
    Application::SetLaunchNotification(options.notificationClick);
    if (options.syncDir)
        Loomkit::CloudSave::CloudSaveModule::syncFolder = std::filesystem::path(*options.syncDir);
    std::optional<InputScript> script;
    if (options.script) {
        // A script is part of the command line: its errors are usage errors too.
        try {
            script = InputScript::Load(*options.script);
        } catch (const std::runtime_error& e) {
            throw UsageError(std::string("loom: ") + e.what());
        }
        if (options.frames && script->LastFrame() >= *options.frames)
            throw UsageError("loom: --script " + *options.script + " has an event at frame " +
                             std::to_string(script->LastFrame()) + ", which is never reached: --frames " +
                             std::to_string(*options.frames) + " runs frames 0 to " +
                             std::to_string(*options.frames - 1));
    }
    RegisterScenes();
    ConfigureGameplay(options);
    // Without --scene the game starts as a player meets it; a named scene starts directly.
    const bool playerStart = options.scene.empty();
    if (!playerStart && !SceneManager::IsRegistered(options.scene))
        throw UsageError("loom: unknown scene '" + options.scene + "' (known: " + Joined(SceneNames()) + ")");

    // Folders, remote URL and the preference store, for the whole run: declared before the platform
    // and the scenes, so it goes last and the pending record writes reach the store.
    Loomkit::Context::RunEnvironment environment(RunFolderOptionsFrom(options));
    // Broken content ends start-up here, naming its file, before any screen (the consent notice too).
    CheckContent(environment.ContentFolder());
    RegisterFrameworkScene({playerStart, playerStart});
    // A player in a window playing in real time sees the splash long enough to read it; runs that step
    // fixed game time a frame (headless, --unpaced, --fixed-dt) keep their frame numbers.
    const bool realTime = !options.headless && !options.unpaced && !options.fixedDt;
    RegisterShellScenes({options.dependencyTimeout, realTime ? MINIMUM_SPLASH_SECONDS : 0.0f});

    Screen::SetSafeAreaOverride(options.safeArea);
    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.width = options.windowWidth;
    platformOptions.height = options.windowHeight;
    platformOptions.vsync = !options.unpaced;
    SdlPlatform platform(platformOptions);
    // Haptic pulses: recorded in the log when asked, a controller's rumble in a window, none headless.
    const RunHaptics haptics(options.recordHaptics, platform.Headless());

    FrameLoop& loop = FrameLoop::Main();
    loop.SetFixedDeltaTime(options.DeltaTime());
    // Input, tweens, scenes and routines run in the main loop on their own; the program hands the
    // platform's events to the input system and adds the renderer.
    PlatformInput platformInput;
    InputSystem& input = InputSystem::Main();
    input.SetBackend(&platformInput);
    TweenManager::Shared().AttachTo(loop);
    // The shape images (disc, ring, rounded square… at five sizes each) are made when first drawn,
    // not all of them before the first frame: a start-up draws few of them.
    const SystemHandle render = Renderer::Attach(loop, platform.Device());
    // Declared before the teardown: the scenes (and their sources) go first, then the device.
    const RunAudio audio(loop, platform.Headless());
    const RunTeardown teardown(loop, render, input);
    // Without vsync a window would redraw as fast as it can; it waits for the target frame rate instead.
    // A headless run that records its sound keeps to real time as well, so the recording is the
    // mix a player would hear (the device takes samples in real time, the game would race ahead).
    // --unpaced waits for nothing.
    const bool paceFrames =
        !options.unpaced && ((!platform.Headless() && !platform.HasVsync()) || (platform.Headless() && audio.Device()));
    // A recording headless run keeps each frame as long as the game time it steps (--fixed-dt).
    const std::optional<float> recordedFrame = platform.Headless() ? loop.GetFixedDeltaTime() : std::optional<float>();
    auto nextFrame = std::chrono::steady_clock::now();

    // The player's start-up runs across frames: the consent scene (skipped once consent is given),
    // the splash screen while the remote services' check runs, then the framework scene with the
    // board in its tab.
    SaveProblemNotice::Build(SceneManager::GetKeptScene());
    if (playerStart)
        SceneManager::LoadScene(CONSENT_SCENE);
    else
        StartKernel(options.scene == "Gameplay" && options.level ? std::string() : options.scene,
                    options.dependencyTimeout);
    AutoContinue autoContinue;
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        std::vector<PlatformEvent> frameEvents = platform.PollEvents();
        if (script) {
            frameEvents.insert(frameEvents.end(), script->EventsAt(frame).begin(), script->EventsAt(frame).end());
            AddTaps(script->TapsAt(frame), frame, frameEvents);
        }
        if (options.autoplay)
            autoContinue.AddTaps(frameEvents);
        for (const PlatformEvent& e : frameEvents) {
            if (e.kind == PlatformEvent::Kind::Quit)
                Application::Quit();
            // A window that loses focus will not see the release of a held pointer.
            if (e.kind == PlatformEvent::Kind::FocusLost)
                input.Pointers().ReleaseAll();
        }
        platformInput.SetFrameEvents(std::move(frameEvents));
        if (Application::IsQuitRequested())
            break;
        loop.Step();
        for (const ScreenshotRequest& shot : options.screenshots)
            if (shot.frame == frame)
                SaveScreenshot(platform, shot.file);
        for (const ScreenshotRequest& dump : options.uiDumps)
            if (dump.frame == frame)
                SaveUiDump(dump.file, frame);
        platform.Present();
        if (Application::IsQuitRequested())
            break;
        if (paceFrames && (recordedFrame || Application::TargetFrameRate() > 0)) {
            nextFrame += recordedFrame ? std::chrono::microseconds(static_cast<long long>(*recordedFrame * 1e6))
                                       : std::chrono::microseconds(1000000 / Application::TargetFrameRate());
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now)
                std::this_thread::sleep_until(nextFrame);
            else
                nextFrame = now; // fell behind: do not try to catch up
        }
    }
    return 0;
}

} // namespace

// Authored content that cannot be used: the message names the file and the JSON path.
static int BadContent(const std::exception& e) {
    std::cerr << "loom: bad content: " << e.what() << "\n";
    return 2;
}

int RunProgram(const std::vector<std::string>& args) {
    try {
        const Options options = Options::Parse(args);
        if (options.help) {
            std::cout << Options::HelpText();
            return 0;
        }
        if (options.version) {
            std::cout << "loom " << Application::Version() << "\n";
            return 0;
        }
        return Run(options);
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const Loomkit::Config::ContentError& e) {
        return BadContent(e);
    } catch (const ::ContentError& e) {
        return BadContent(e);
    } catch (const GeneratorParametersError& e) {
        return BadContent(e);
    } catch (const LevelRecordError& e) {
        return BadContent(e);
    } catch (const std::exception& e) {
        std::cerr << "loom: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Loom
