#pragma once

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Loom::Testing {

// Every test starts from an empty world: no scenes registered, no objects, frame 0.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Application::ResetQuit();
    }
    void TearDown() override {
        SceneManager::Reset();
        Application::ResetQuit();
    }

    static void Step(float deltaTime = 1.0f / 60.0f) { FrameLoop::Main().Step(deltaTime); }
    static void Run(int frames, float deltaTime = 1.0f / 60.0f) { FrameLoop::Main().Run(frames, deltaTime); }
};

} // namespace Loom::Testing
