/*
 * Swaps the gameplay scene for a fresh one in a routine and keeps the framework informed through
 * signals. LoadLevel starts the routine, the loading flag holds off further calls until it clears,
 * and signals go out through the context's injection binder.
 */
#include "app/GameplayTabLoader.h"

#include "app/FrameworkContext.h"
#include "engine/scene/SceneManager.h"
#include "framework/api/GameplaySignals.h"
#include "framework/api/LoomApi.h"
#include "framework/startup/AsyncLoader.h"

namespace Loom {

namespace {
Loomkit::Context::InjectionBinder* Binder() {
    auto* view = SceneManager::FindObjectOfType<Loomkit::Context::FrameworkContextView>(true);
    if (!view || !view->Context() || !view->Context()->IsStarted())
        return nullptr;
    return view->Context()->injectionBinder.get();
}

// Looks the binder up anew for each signal, and sends nothing without a started context or a bound
// signal.
template <typename S, typename... Args> void DispatchIfBound(const Args&... args) {
    if (auto* binder = Binder())
        if (auto* signal = binder->TryGetInstance<S>())
            signal->Dispatch(args...);
}
} // namespace

GameplayTabLoader* GameplayTabLoader::Find() {
    return SceneManager::FindObjectOfType<GameplayTabLoader>(true);
}

void GameplayTabLoader::LoadLevel(bool firstLevel) {
    if (loading)
        return;
    loading = true;
    StartRoutine(Load(showLoader && !firstLevel));
}

Routine GameplayTabLoader::Load(bool withLoader) {
    if (withLoader) {
        DispatchIfBound<Loomkit::Startup::ShowAsyncLoaderSignal>();
        co_await WaitForSeconds(LOAD_DELAY);
    }
    const AsyncOperation load = SceneManager::LoadSceneAsync(GAMEPLAY_SCENE, LoadSceneMode::Replace);
    co_await load;
    if (Scene* gameplay = SceneManager::GetSceneByName(GAMEPLAY_SCENE))
        SceneManager::SetActiveScene(*gameplay);
    co_await EndOfFrame();
    // Cleared before the signal, so that a listener can request another load from within its
    // handler.
    loading = false;
    DispatchIfBound<Loomkit::Gameplay::GameplayLoadedSignal>(Loomkit::Api::LoomApi::currentLevel);
    if (withLoader)
        DispatchIfBound<Loomkit::Startup::HideAsyncLoaderSignal>();
}

} // namespace Loom
