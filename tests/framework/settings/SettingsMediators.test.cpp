// The settings window's switches over the real audio and vibration features: each shows its stored
// setting when it appears, a press changes the setting (music and effects switch the mixer at once)
// and every switch of that setting follows.
#include "engine/scene/SceneObject.h"
#include "framework/audio/AudioSettingsModel.h"
#include "framework/settings/SettingsModule.h"
#include "framework/settings/SettingsViews.h"
#include "framework/settings/VibrationModule.h"
#include "tests/framework/audio/AudioFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Loomkit::Settings {
namespace {

using Audio::AudioManager;

class SettingsMediatorsTest : public Loom::Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The features read the real content folder of the source tree; TearDown clears this
        // global setting again.
        Loom::RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        Windows::Testing::BuildWindowLayer({Windows::Testing::TemplateOf<Startup::AsyncLoaderWindow>("Loader")});
        // Holds back waking until the end of SetUp, so the factory already has its template and
        // pooling flag when it wakes.
        Loom::SceneManager::AwakeBatch batch;
        auto& factory = Loom::SceneObject::Create("AudioSourceFactory").AddComponent<Audio::AudioSourceFactory>();
        factory.template_ = Audio::AudioSourceFactory::SourceTemplate();
        factory.pooled = true;
        // Only built here. The test starts it later, which leaves room to store settings first.
        context = std::make_unique<Context>();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        // Dropped by hand, as waiting for the members' destruction would let it outlive the global
        // settings cleared below.
        context.reset();
        Config::ServiceDependencies::Reset();
        Loom::RunFolders::Set({}, {});
    }
    // T must be bound by one of the modules listed in Context.
    template <typename T> T& Get() { return context->injectionBinder->GetInstance<T>(); }

    // A switch row as the window has it: the row takes the press, its LoomToggle shows the state.
    template <typename T> T& Row(const std::string& name) {
        // Set up before it wakes, as a template makes it.
        Loom::SceneManager::AwakeBatch batch;
        Loom::SceneObject& row = Loom::SceneObject::Create(name);
        Loom::SceneObject& track = Loom::SceneObject::Create("Switch", &row);
        auto& toggle = track.AddComponent<UI::LoomToggle>();
        T& view = row.AddComponent<T>();
        // Still within the batch: the view shows its setting as soon as it appears, so it needs
        // its toggle before waking.
        view.toggle = &toggle;
        return view;
    }
    static bool Shown(const SettingToggle& view) { return view.toggle.Get()->IsActive(); }

    // Declared before the context, so it is in place first and goes last. Being in memory, it
    // starts every test without stored settings and leaves the real ones alone.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    using Context =
        Windows::Testing::TestContext<Config::ConfigModule, Windows::WindowModule, Startup::AsyncLoaderModule,
                                      SettingsModule, Vibration::VibrationModule, Audio::AudioModule>;
    std::unique_ptr<Context> context;
};

TEST_F(SettingsMediatorsTest, SwitchesShowTheirSettingsAndAPressChangesTheSettingAndTheMixer) {
    Audio::AudioSwitch stored;
    // Assigning writes to the shared store, and must happen before Start for the features to begin
    // with music off.
    stored.musicEnabled = false;
    context->Start();
    auto& sfx = Row<SfxToggle>("SfxToggle");
    auto& music = Row<MusicToggle>("MusicToggle");
    auto& secondMusic = Row<MusicToggle>("OtherMusicToggle");
    auto& vibration = Row<VibrationsToggle>("VibrationsToggle");
    auto& symbols = Row<ColorSymbolsToggle>("ColorSymbolsToggle");
    EXPECT_TRUE(Shown(sfx));
    EXPECT_FALSE(Shown(music)) << "the stored setting from the start";
    EXPECT_TRUE(Shown(vibration)) << "the shipped start value";
    EXPECT_FALSE(Shown(symbols)) << "colour symbols are off by default";
    AudioManager& manager = Get<AudioManager>();
    // The snapshot follows the two audio settings together: music off with effects on gives sfx.
    EXPECT_EQ(manager.Mixer().CurrentSnapshot(), manager.sfx);

    music.Click();
    EXPECT_TRUE(Get<Audio::AudioSettingsModel>().MusicEnabled());
    // The default of -1 tells a missing value from a stored 0.
    EXPECT_EQ(Loom::KeyValueStore::Shared().GetInt("Loomkit.Audio.MusicEnabled", -1), 1);
    EXPECT_TRUE(Shown(music));
    EXPECT_TRUE(Shown(secondMusic)) << "every switch of the setting follows";
    EXPECT_EQ(manager.Mixer().CurrentSnapshot(), manager.both) << "the mixer goes to both at once";

    sfx.Click();
    EXPECT_EQ(Loom::KeyValueStore::Shared().GetInt("Loomkit.Audio.SfxEnabled", -1), 0);
    EXPECT_FALSE(Shown(sfx));
    // Effects are now off and music is still on from the press above, which leaves the music
    // snapshot.
    EXPECT_EQ(manager.Mixer().CurrentSnapshot(), manager.music);

    vibration.Click();
    EXPECT_EQ(Loom::KeyValueStore::Shared().GetInt("Loomkit.Vibration.VibrationEnabled", -1), 0);
    EXPECT_FALSE(Shown(vibration));
    // This switch began off, so the press stores 1, where the vibration switch, which began on,
    // stored 0.
    symbols.Click();
    EXPECT_EQ(Loom::KeyValueStore::Shared().GetInt("Loomkit.Settings.ColorSymbols", -1), 1);
    EXPECT_TRUE(Shown(symbols));
}

} // namespace
} // namespace Loomkit::Settings
