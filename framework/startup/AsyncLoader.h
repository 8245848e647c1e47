#pragma once

#include "engine/routine/Routine.h"
#include "framework/context/ContextModule.h"
#include "framework/context/LoomCommand.h"
#include "framework/context/LoomSignal.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"

namespace Loomkit::Startup {

// The loading indicator: a window that fades in and out.
class AsyncLoaderWindow : public Windows::Window {
protected:
    std::unique_ptr<Windows::IWindowAnimation> GetAnimation() override;
};

class ShowAsyncLoaderSignal : public Context::LoomSignal<> {};
class HideAsyncLoaderSignal : public Context::LoomSignal<> {};

// Opens a new loading indicator and closes every open one at the latest after three seconds.
class ShowAsyncLoaderCommand : public Context::LoomCommand {
public:
    static constexpr float TIMEOUT = 3.0f;

    Windows::WindowFactory* windowFactory = nullptr;
    HideAsyncLoaderSignal* hideAsyncLoader = nullptr;
    void Inject(Context::Injector& inject) override { inject(windowFactory)(hideAsyncLoader); }
    void Execute() override;
    // A command dropped while it waits (the context going) takes its wait with it.
    ~ShowAsyncLoaderCommand() override { wait.Stop(); }

private:
    Loom::Routine HideLater();
    Loom::RoutineHandle wait;
};

// Closes every open loading indicator.
class HideAsyncLoaderCommand : public Context::LoomCommand {
public:
    Windows::WindowModel* windowModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(windowModel); }
    void Execute() override { windowModel->Hide<AsyncLoaderWindow>(); }
};

class AsyncLoaderModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::Startup
