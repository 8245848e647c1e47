/*
 * Registers the vibration configuration, binds the setting and the player as singletons, and puts
 * them to use in Initialize. The bindings must exist before Initialize, which fetches both models.
 */
#include "framework/settings/VibrationModule.h"

#include "framework/api/GameplaySignals.h"
#include "framework/audio/AudioCommands.h"
#include "framework/config/ConfigClasses.h"
#include "framework/settings/VibrationPlayerModel.h"

namespace Loomkit::Vibration {

void VibrationModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<VibrationsConfig>("VibrationsConfig");
}

void VibrationModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<VibrationSettingsModel>();
    injectionBinder->BindSingleton<VibrationPlayerModel>();
    BindSignalToCommand<Gameplay::GameplayLoadedSignal, Audio::InitializeGameAudioController>();
}

void VibrationModule::Initialize() {
    // On a first run this swaps the default for the configured start value; on later runs it
    // stores the same value again and notifies listeners.
    GetInstance<VibrationSettingsModel>().Refresh();
    // The board's sound controller asks for the player by what it needs of it.
    injectionBinder->BindValue<IVibrationPlayer>(GetInstance<VibrationPlayerModel>());
}

} // namespace Loomkit::Vibration
