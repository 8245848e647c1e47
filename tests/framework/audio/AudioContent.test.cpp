// The mixer asset and clip data as content reads them, and the shipped sounds themselves.
#include "engine/audio/AudioResources.h"
#include "engine/base/Log.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigModel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Loomkit::Audio::Testing {
namespace {

// Points at the source tree, so the tests read the same asset files that ship as content.
const fs::path kAudio = fs::path(LOOM_SOURCE_DIR) / "content" / "audio";

class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("loom-audio-content-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Loom::AudioResources::SetFolder(kAudio);
    }
    void TearDown() override {
        // The resource folder is static state, so it is cleared here and does not leak into other
        // tests.
        Loom::AudioResources::SetFolder({});
        fs::remove_all(dir);
    }
    fs::path Write(const std::string& text) {
        const fs::path file = dir / "AudioManager.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller loads it. Truncating lets every case reuse one file name.
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(AudioContentTest, TheShippedMixerHasFourDistinctStatesOverItsTwoGroups) {
    const auto manager = AudioManager::Load(kAudio / AudioManager::FILE_NAME);
    EXPECT_FLOAT_EQ(manager->transitionDuration, 0.1f);
    ASSERT_NE(manager->sfxGroup, nullptr);
    ASSERT_NE(manager->musicGroup, nullptr);
    ASSERT_NE(manager->sfxGroup, manager->musicGroup);
    // Reduces a snapshot to two flags, effects audible and music audible. Only zero against
    // non-zero is checked, so the levels in the asset can be tuned without touching this test.
    auto volumes = [&](const Loom::AudioMixerSnapshot* s) {
        return std::pair{s->VolumeOf(*manager->sfxGroup) > 0.0f, s->VolumeOf(*manager->musicGroup) > 0.0f};
    };
    EXPECT_EQ(volumes(manager->both), std::pair(true, true));
    EXPECT_EQ(volumes(manager->sfx), std::pair(true, false));
    EXPECT_EQ(volumes(manager->music), std::pair(false, true));
    EXPECT_EQ(volumes(manager->none), std::pair(false, false));
}

TEST_F(AudioContentTest, AMixerAssetThatDoesNotFitNamesTheFileAndTheMember) {
    // The fragments end in a comma so that they can be joined into one object. Each case then
    // spoils a single thing, and the expected text names the member at fault.
    const std::string groups = R"("groups":{"Music":1,"Sfx":1},"snapshots":{"All":{"Music":1}},)";
    const std::string states = R"("both":"All","sfx":"All","music":"All","none":"All",)";
    const std::pair<std::string, std::string> cases[] = {
        {"{" + groups + states + R"("sfxGroup":"Sfx","musicGroup":"Voice"})", "$.musicGroup: no group named 'Voice'"},
        {"{" + groups +
             R"("both":"All","sfx":"Quiet","music":"All","none":"All","sfxGroup":"Sfx","musicGroup":"Music"})",
         "$.sfx: no snapshot named 'Quiet'"},
        {"{" + groups + states + R"("sfxGroup":"Sfx"})", "$.musicGroup: missing required member"},
        {"{" + groups + states + R"("sfxGroup":"Sfx","musicGroup":"Music","transitionDuration":-1})",
         "$.transitionDuration: expected a time of 0 seconds or more"},
        {R"({"groups":{"Music":2},"snapshots":{},)" + states + R"("sfxGroup":"Music","musicGroup":"Music"})",
         "volume 2.000000 is outside 0..1"},
        {"[1,2]", "$: expected an object"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(expected);
        const fs::path file = Write(text);
        try {
            AudioManager::Load(file);
            // Reached only when Load did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "loaded";
        } catch (const Config::ContentError& e) {
            const std::string message = e.what();
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // "starts with" check: the message has to open with the file's path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
    // An absent file is reported with the same exception type as a malformed one, so callers need
    // a single handler.
    EXPECT_THROW(AudioManager::Load(dir / "absent.json"), Config::ContentError);
}

TEST_F(AudioContentTest, ClipDataReadsAClipByNameAndRefusesAVolumeOutsideZeroToOne) {
    AudioClipsConfig config;
    config.ApplyJson(R"({"buttonClick":{"clip":"ButtonClick","volume":0.5},"resultStars":[{"clip":""}]})");
    ASSERT_NE(config.buttonClick.clip, nullptr);
    EXPECT_EQ(config.buttonClick.clip->Name(), "ButtonClick");
    EXPECT_FLOAT_EQ(config.buttonClick.volume, 0.5f);
    ASSERT_EQ(config.resultStars.size(), 1u);
    EXPECT_EQ(config.resultStars[0].clip, nullptr);
    // A clip is written back by its name, so what was read can be saved again in the same form.
    EXPECT_EQ(config.ToJson()["buttonClick"],
              Utils::Structures::OrderedJson::parse(R"({"clip":"ButtonClick","volume":0.5})"));

    // Two volumes just outside the range on either side, a clip that is not a string, and an entry
    // that is not an object.
    for (const char* bad : {R"({"window":{"volume":1.01}})", R"({"window":{"volume":-0.01}})",
                            R"({"window":{"clip":3}})", R"({"window":"Window"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(config.ApplyJson(bad), std::invalid_argument);
    }
    config.ApplyJson(R"({"window":{"volume":1.0}})"); // the edge itself is a volume
    EXPECT_FLOAT_EQ(config.window.volume, 1.0f);

    // A clip that cannot be read is logged with its file and left out; the rest still applies.
    Loom::Log::Capture log;
    config.ApplyJson(R"({"tabChange":{"clip":"NoSuchClip","volume":0.25}})");
    EXPECT_EQ(config.tabChange.clip, nullptr);
    EXPECT_FLOAT_EQ(config.tabChange.volume, 0.25f);
    // An assert and not an expect, because the next line indexes the first message. The capture
    // begins just before the call, so only this load is counted.
    ASSERT_EQ(log.Texts(Loom::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(Loom::LogLevel::Error)[0].find((kAudio / "NoSuchClip.wav").string()), std::string::npos);
}

// What a listener would notice first: clipping, a click where a sound starts or ends, a music
// loop that jumps where it wraps around.
TEST_F(AudioContentTest, TheShippedSoundsAreCleanAndTheMusicLoopsWithoutAClick) {
    int clips = 0;
    for (const auto& entry : fs::directory_iterator(kAudio)) {
        if (entry.path().extension() != ".wav")
            continue;
        ++clips;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto clip = Loom::AudioClip::LoadWav(entry.path(), name);
        const auto& s = clip->Samples();
        // Has to stop the test here: front() and back() on an empty vector are undefined
        // behaviour.
        ASSERT_FALSE(s.empty());
        float peak = 0.0f, largestStep = 0.0f;
        // One pass finds the loudest sample and the largest jump between neighbours. Samples 0.1,
        // 0.4, -0.2 give a peak of 0.4 and a largest step of 0.6.
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i > 0)
                largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LE(peak, 0.6f) << "headroom for overlapping sounds";
        EXPECT_GE(peak, 0.2f) << "normalised, not near-silent";
        if (name == "Music") {
            EXPECT_GE(clip->Length(), 30.0f);
            // Looping puts the first sample right after the last. With a largest inner step of
            // 0.05, an end of 0.02 and a start of -0.01 pass, since the wrap jumps only 0.03.
            EXPECT_LE(std::fabs(s.back() - s.front()), largestStep) << "the wrap jumps more than any step inside";
        } else {
            EXPECT_LE(std::fabs(s.front()), 0.01f) << "starts from silence";
            EXPECT_LE(std::fabs(s.back()), 0.01f) << "fades out to silence";
            EXPECT_LE(clip->Length(), 3.0f);
        }
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would check nothing.
    EXPECT_GE(clips, 15);
}

} // namespace
} // namespace Loomkit::Audio::Testing
