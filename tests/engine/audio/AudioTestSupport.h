#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/engine/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Loom::Testing {

// A mono clip of `seconds` at 8000 Hz (whole frames, so binary-exact lengths such as 0.25 s stay exact).
inline std::shared_ptr<const AudioClip> TestClip(const std::string& name, double seconds, float level = 0.25f) {
    return std::make_shared<const AudioClip>(name, 8000, 1,
                                             std::vector<float>(static_cast<std::size_t>(seconds * 8000), level));
}

// The main audio system with a recording backend, updated by the main frame loop.
class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto made = std::make_unique<RecordingAudioBackend>();
        recorder = made.get();
        AudioSystem::Main().SetBackend(std::move(made));
        update = AudioSystem::Main().Attach(FrameLoop::Main());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioSystem::Main().StopAll();
        AudioSystem::Main().SetBackend(nullptr);
        FrameLoop::Main().RemoveSystem(update);
    }

    RecordingAudioBackend* recorder = nullptr;
    SystemHandle update;
};

} // namespace Loom::Testing
