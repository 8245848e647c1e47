/*
 * Shows the loading window, then lets a routine on the shared runner dispatch the hide signal
 * after TIMEOUT seconds. The command retains itself for the wait and releases itself once the
 * signal is sent. Since hiding goes by window type, an earlier command's timeout also closes
 * windows opened later.
 */
#include "framework/startup/AsyncLoader.h"

#include "framework/runtime/RoutineManager.h"
#include "framework/windows/WindowAnimations.h"

namespace Loomkit::Startup {

std::unique_ptr<Windows::IWindowAnimation> AsyncLoaderWindow::GetAnimation() {
    return std::make_unique<Windows::FadeWindowAnimation>(*this);
}

void ShowAsyncLoaderCommand::Execute() {
    windowFactory->CreateWindow<AsyncLoaderWindow>().Show(0.0f);
    Retain();
    wait = Runtime::RoutineManager::StartRoutine(HideLater());
    // While quitting, the handle comes back empty and HideLater() never runs, so the command has
    // to be released here.
    if (!wait)
        Release();
}

Loom::Routine ShowAsyncLoaderCommand::HideLater() {
    co_await Loom::WaitForSeconds(TIMEOUT);
    hideAsyncLoader->Dispatch();
    Release();
}

void AsyncLoaderModule::MapBindings() {
    injectionBinder->BindSingleton<ShowAsyncLoaderSignal>();
    injectionBinder->BindSingleton<HideAsyncLoaderSignal>();
    commandBinder->Bind<ShowAsyncLoaderSignal>().To<ShowAsyncLoaderCommand>();
    commandBinder->Bind<HideAsyncLoaderSignal>().To<HideAsyncLoaderCommand>();
}

} // namespace Loomkit::Startup
