/*
 * Builds the small scene that window tests run in: a layer with its fade, a factory filled with
 * templates, and a context made of chosen modules. Window types differ only by a number, and their
 * animations merely report a fixed length, so a test can step exactly onto the end of a hide.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/context/ContextModule.h"
#include "framework/context/LoomContext.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowLayer.h"
#include "framework/windows/WindowModule.h"
#include "tests/engine/support/EngineFixture.h"

#include <string>
#include <vector>

namespace Loomkit::Windows::Testing {

// An animation of fixed length, so tests can step onto its end.
class FixedAnimation : public IWindowAnimation {
public:
    // Nothing is moved or faded here; the returned length is the only thing a caller gets to time
    // the window by.
    explicit FixedAnimation(float seconds) : seconds(seconds) {}
    float Show() override { return seconds; }
    float Hide() override { return seconds; }
    float seconds;
};

// The number has no effect on behaviour. It gives each alias its own type, which is needed because
// templates are looked up by typeid.
template <int N> class TestWindow : public Window {
public:
    // Two steps of 0.125 s land exactly on this length, as both are exact in binary.
    static constexpr float ANIMATION = 0.25f;

protected:
    std::unique_ptr<IWindowAnimation> GetAnimation() override { return std::make_unique<FixedAnimation>(ANIMATION); }
};
using ResultWindow = TestWindow<1>;
using SettingsWindow = TestWindow<2>;
using UntemplatedWindow = TestWindow<3>;

struct NoInitializer : Context::IContextInitializer {
    void InitializeContext() override {}
};

template <typename... Modules> class TestContext : public Context::LoomContext<NoInitializer> {
protected:
    // The fold adds the modules from left to right, in the order of the template arguments.
    void AddModules() override { (Add<Modules>(), ...); }
};

template <typename T> WindowTemplate TemplateOf(const std::string& name, bool hideOnFadeClick = false,
                                                bool blockInput = true,
                                                WindowFadeMode fadeMode = WindowFadeMode::Fade) {
    // The settings are captured by value because the recipe outlives this call and runs when a
    // window is built from it.
    return WindowTemplate::Of<T>(Loom::Template(name, [=](Loom::SceneObject& root) {
        T& window = root.AddComponent<T>();
        window.hideOnFadeClick = hideOnFadeClick;
        window.blockInput = blockInput;
        window.fadeMode = fadeMode;
    }));
}

// The window layer with its dimming layer and a factory holding the given templates.
inline WindowFade& BuildWindowLayer(std::vector<WindowTemplate> templates) {
    // Declared first so that it closes last, after the fields below are set on components that
    // have already been added.
    Loom::SceneManager::AwakeBatch batch;
    Loom::SceneObject& layer = Loom::SceneObject::Create("WindowLayer");
    layer.AddComponent<WindowLayer>();
    WindowFade& fade = Loom::SceneObject::Create("WindowFade", &layer).AddComponent<WindowFade>();
    fade.fadeDuration = 0.25f;
    // Alpha reached in mode Fade; mode Full goes to 1 regardless of this value.
    fade.fadeAmount = 0.5f;
    Loom::SceneObject::Create("WindowFactory").AddComponent<WindowFactory>().windowTemplates = std::move(templates);
    return fade;
}

} // namespace Loomkit::Windows::Testing
