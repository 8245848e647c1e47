#pragma once

#include "engine/base/CallbackList.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomMediator.h"
#include "framework/ui/LoomButton.h"

#include <type_traits>

namespace Loomkit::UI {

// Base of every button mediator: OnClick is what the button does; the click sound plays after it.
// The player is the audio feature's AudioPlayerModel, reached through the interface it is bound
// under. A derived mediator with fields of its own calls LoomButtonMediator::Inject first:
//
//     void Inject(Context::Injector& inject) override {
//         LoomButtonMediator::Inject(inject);
//         inject(windowModel);
//     }
template <typename T> class LoomButtonMediator : public Context::LoomMediator<T> {
    static_assert(std::is_base_of_v<LoomButton, T>, "LoomButtonMediator mediates LoomButton kinds");

public:
    Api::IAudioPlayer* audioPlayerModel = nullptr;
    Audio::AudioClipsConfig* audioClipsConfig = nullptr;

    void Inject(Context::Injector& inject) override { inject(audioPlayerModel)(audioClipsConfig); }

    void OnRegister() override {
        clickHandle = this->view->OnClick.Add([this] { OnClick(); });
        soundHandle = this->view->OnClick.Add([this] { PlayClickSFX(); });
    }

    // What the button does.
    virtual void OnClick() = 0;
    virtual void PlayClickSFX() { audioPlayerModel->PlaySfx(audioClipsConfig->buttonClick, 0.0f); }

private:
    // The mediator is dropped right after OnRemove; its callbacks go with it.
    Loom::Connection clickHandle;
    Loom::Connection soundHandle;
};

} // namespace Loomkit::UI
