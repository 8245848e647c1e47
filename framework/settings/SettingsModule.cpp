/*
 * Binds the settings views to their mediators, sends the stored colour symbols setting out at
 * start, and holds the language button's behaviour. Each language button compares the stored
 * choice with its own code, so the mark moves without the buttons knowing of one another.
 */
#include "framework/settings/SettingsModule.h"

#include "framework/settings/SettingsMediators.h"

namespace Loomkit::Settings {

void SettingsModule::MapBindings() {
    injectionBinder->BindSingleton<ColorSymbolsModel>();
    mediationBinder->Bind<SettingsButton>().To<SettingsButtonMediator>();
    mediationBinder->Bind<SfxToggle>().To<SfxToggleMediator>();
    mediationBinder->Bind<MusicToggle>().To<MusicToggleMediator>();
    mediationBinder->Bind<VibrationsToggle>().To<VibrationsToggleMediator>();
    mediationBinder->Bind<ColorSymbolsToggle>().To<ColorSymbolsToggleMediator>();
    mediationBinder->Bind<LanguageButton>().To<LanguageButtonMediator>();
}

void SettingsModule::Initialize() {
    // Otherwise only Set publishes, so a stored choice would not reach the board until the next
    // toggle.
    GetInstance<ColorSymbolsModel>().Publish();
}

void LanguageButtonMediator::OnRegister() {
    LoomButtonMediator::OnRegister();
    languageChanged = localizationModel->OnLanguageChanged.Add([this] { ShowChosen(); });
    ShowChosen();
}

void LanguageButtonMediator::OnClick() {
    auto* device = dynamic_cast<Localization::DeviceLocaleProvider*>(languageProvider);
    if (device == nullptr)
        return;
    // Stored before the change is announced, because ShowChosen reads the stored value back.
    device->chosenLanguage.Value(view->languageCode);
    localizationModel->ChangedLanguage();
}

void LanguageButtonMediator::ShowChosen() {
    auto* device = dynamic_cast<Localization::DeviceLocaleProvider*>(languageProvider);
    // With no stored choice the device's language button is the one marked.
    const std::string chosen = device != nullptr ? device->chosenLanguage.Value().value_or("") : "";
    if (Loom::SceneObject* mark = view->selectedMark.Get())
        mark->SetActive(chosen == view->languageCode);
}

} // namespace Loomkit::Settings
