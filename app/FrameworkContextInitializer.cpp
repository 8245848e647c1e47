#include "app/FrameworkContextInitializer.h"

#include "app/GameplayTabLoader.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioResources.h"
#include "engine/scene/SceneManager.h"
#include "framework/tabs/TabModel.h"
#include "engine/tween/TweenManager.h"
#include "framework/api/LoomApi.h"
#include "framework/config/ServiceDependencies.h"
#include "services/analytics/AnalyticsEvent.h"

namespace Loomkit::Context {

void FrameworkContextInitializer::InitializeContext() {
    analyticsService->LogEvent(Analytics::AnalyticsEvent::Standard("AppStart")
                                   .Parameter(DEPENDENCIES_PARAMETER, Config::ServiceDependencies::Check()));
    Loom::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Loom::TweenManager::Shared().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    Api::LoomApi::Init(*injectionBinder);
    // The main screen opens on the board, without a slide. A framework scene without tabs (a
    // game scene started directly) has none to show.
    if (Loom::SceneManager::FindObjectOfType<Tabs::TabContainer>(true))
        injectionBinder->GetInstance<Tabs::TabModel>().ShowTab(Tabs::TabType::Gameplay, false);
    // The level in play (or a generated one) is loaded into the gameplay tab.
    if (Loom::GameplayTabLoader* loader = Loom::GameplayTabLoader::Find(); loader && loader->loadOnStart)
        loader->LoadLevel(true);
    audioPlayerModel->PlayMusic(Loom::AudioResources::Load(MUSIC_CLIP), 1.0f);
}

} // namespace Loomkit::Context
