/*
 * Connects the level pack screens to the context in two steps. MapBindings registers the two
 * factories it finds in the loaded scene and pairs each view type with its mediator. Initialize
 * then fills the injected fields of those factories, so it has to run second: it looks them up in
 * the injection binder and not in the scene.
 */
#include "progression/levelpackscreens/LevelPackScreensModule.h"

#include "engine/scene/SceneManager.h"
#include "progression/levelpackscreens/LevelPackFactories.h"
#include "progression/levelpackscreens/LevelPackMediators.h"

namespace Loomkit::LevelPacks {

void LevelPackScreensModule::MapBindings() {
    // A scene without the level packs tab (a level started on its own) has neither factory.
    if (auto* packs = Loom::SceneManager::FindObjectOfType<LevelPackButtonFactory>(true))
        injectionBinder->BindValue(*packs);
    if (auto* levels = Loom::SceneManager::FindObjectOfType<LevelButtonFactory>(true))
        injectionBinder->BindValue(*levels);
    mediationBinder->Bind<LevelPackInfoView>().To<LevelPackInfoMediator>();
    mediationBinder->Bind<LevelPackButton>().To<LevelPackButtonMediator>();
    mediationBinder->Bind<LevelPacksView>().To<LevelPacksMediator>();
    mediationBinder->Bind<HomeStarsView>().To<HomeStarsMediator>();
    mediationBinder->Bind<LevelPackView>().To<LevelPackMediator>();
    mediationBinder->Bind<CloseLevelPackButton>().To<CloseLevelPackButtonMediator>();
    mediationBinder->Bind<LevelButton>().To<LevelButtonMediator>();
    mediationBinder->Bind<LoadCloudLevelButton>().To<LoadCloudLevelButtonMediator>();
}

void LevelPackScreensModule::Initialize() {
    // A factory that MapBindings did not find was never bound, so the lookup is tested and that
    // factory is left out.
    if (auto* packs = injectionBinder->TryGetInstance<LevelPackButtonFactory>())
        injectionBinder->InjectInto(*packs);
    if (auto* levels = injectionBinder->TryGetInstance<LevelButtonFactory>())
        injectionBinder->InjectInto(*levels);
}

} // namespace Loomkit::LevelPacks
