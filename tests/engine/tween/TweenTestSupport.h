#pragma once

#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace Loom::TweenTest {

// A plain object with values to tween, and a private manager stepped by hand.
struct Box {
    float value = 0.0f;
    Vector2 size;
    Color color = Color::White();
};

class TweenFixture : public ::testing::Test {
protected:
    Tween Value(Box& box, float end, float duration) {
        return manager.To([&box] { return box.value; }, [&box](float v) { box.value = v; }, end, duration)
            .SetTarget(&box);
    }
    Tween Linear(Box& box, float end, float duration) { return Value(box, end, duration).SetEase(Ease::Linear); }
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            manager.Update(seconds);
    }
    // The box's value after each of `steps` updates of `step` seconds, space-separated; "*" marks
    // the update in which the tween completed.
    std::string Trace(Tween tween, float step, int steps) {
        bool completed = false;
        tween.OnComplete([&] { completed = true; });
        std::ostringstream trace;
        for (int i = 0; i < steps; ++i) {
            manager.Update(step);
            trace << (i > 0 ? " " : "") << box.value << (completed ? "*" : "");
            completed = false;
        }
        return trace.str();
    }

    TweenManager manager;
    Box box;
};

} // namespace Loom::TweenTest
