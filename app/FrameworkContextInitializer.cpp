#include "app/FrameworkContextInitializer.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioResources.h"
#include "engine/tween/TweenManager.h"
#include "framework/api/LoomApi.h"

namespace Loomkit::Context {

void FrameworkContextInitializer::InitializeContext() {
    Loom::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Loom::TweenManager::Shared().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    Api::LoomApi::Init(*injectionBinder);
    audioPlayerModel->PlayMusic(Loom::AudioResources::Load(MUSIC_CLIP), 1.0f);
}

} // namespace Loomkit::Context
