#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomView.h"
#include "framework/context/TypeName.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowModel.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Loomkit::Windows {

// Fills a freshly made window of kind T with its data before it is shown.
template <typename T> class IWindowConstructor {
public:
    virtual ~IWindowConstructor() = default;
    virtual void Construct(T& window) = 0;
};

template <typename T> class NullWindowConstructor : public IWindowConstructor<T> {
public:
    void Construct(T&) override {}
};

// A window template: the recipe of one window kind.
struct WindowTemplate {
    std::type_index type = typeid(void);
    Loom::Template recipe;

    template <typename T> static WindowTemplate Of(Loom::Template recipe) {
        static_assert(std::is_base_of_v<Window, T>, "window templates make windows");
        return {typeid(T), std::move(recipe)};
    }
    bool IsEmpty() const { return type == typeid(void) || !recipe.IsValid(); }
};

// The window templates shipped with the game, found by every window factory after the ones
// placed on it. The program registers them once at start-up.
class WindowResources {
public:
    static std::vector<WindowTemplate>& All();
};

// The result of making a window: the window (or none when its kind has no template) and the
// model that shows it.
template <typename T> struct WindowFactoryData {
    T* window = nullptr;
    WindowModel* windowModel = nullptr;

    T* Instance() const { return window; }
    // Shows the window after `delay` seconds (at once for 0); nothing without a window.
    void Show(float delay = 0.0f) const {
        if (window && windowModel)
            windowModel->Show(window, delay);
    }
};

// Makes windows from their templates, under the window layer, and fills them with data:
//     windowFactory->CreateWindow<QuitGameWindow>().Show();
class WindowFactory : public Context::LoomView {
public:
    WindowModel* windowModel = nullptr;
    Context::InjectionBinder* injectionBinder = nullptr;
    void Inject(Context::Injector& inject) override { inject(windowModel)(injectionBinder); }

    std::vector<WindowTemplate> windowTemplates;
    std::unordered_map<std::type_index, Loom::Template> templateMap;

    template <typename T> WindowFactoryData<T> CreateWindow() {
        return CreateWindow<T, NullWindowConstructor<T>>();
    }
    template <typename T, typename U> WindowFactoryData<T> CreateWindow() {
        U constructor;
        return CreateWindow<T, U>(constructor);
    }
    template <typename T, typename U> WindowFactoryData<T> CreateWindow(U& constructor) {
        static_assert(std::is_base_of_v<IWindowConstructor<T>, U>, "U constructs windows of kind T");
        auto found = templateMap.find(typeid(T));
        if (found == templateMap.end()) {
            Loom::Log::Error("[Windows] " + Context::TypeName<T>() + " is a window without template");
            return {nullptr, windowModel};
        }
        T* window = Make<T>(found->second);
        if (window) {
            injectionBinder->InjectInto(constructor);
            constructor.Construct(*window);
        }
        return {window, windowModel};
    }

protected:
    void ViewAwake() override;

private:
    void Cache(const std::vector<WindowTemplate>& templates);
    template <typename T> T* Make(const Loom::Template& recipe) {
        Loom::SceneObject& copy = recipe.Instantiate(windowModel->WindowsParent());
        T* window = copy.GetComponent<T>();
        if (!window) {
            Loom::Log::Error("[Windows] The template of " + Context::TypeName<T>() + " makes no such window");
            copy.Destroy();
        }
        return window;
    }
};

} // namespace Loomkit::Windows
