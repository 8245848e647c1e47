/*
 * Connects the settings views to the models that hold the settings. A press on a switch only
 * changes the model; the model's OnRefresh then makes the mediator read the setting back and show
 * it, so the picture follows the stored value and not the press. The language buttons work
 * likewise through the localization model's OnLanguageChanged. Inject has to run before
 * registration or a click, because the pointers start as null and are used unchecked.
 */
#pragma once

#include "framework/audio/AudioSettingsModel.h"
#include "framework/localization/DeviceLocaleProvider.h"
#include "framework/localization/LocalizationModel.h"
#include "framework/settings/ColorSymbolsModel.h"
#include "framework/settings/SettingsViews.h"
#include "framework/settings/VibrationSettingsModel.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/WindowFactory.h"

namespace Loomkit::Settings {

class SettingsButtonMediator : public UI::LoomButtonMediator<SettingsButton> {
public:
    Windows::WindowFactory* windowFactory = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(windowFactory);
    }
    void OnClick() override { windowFactory->CreateWindow<SettingsWindow>().Show(); }
};

// A switch that follows a model's setting: it shows the state when it registers and after every
// refresh of the model, and a press toggles the setting.
template <typename T, typename Model> class SettingToggleMediator : public UI::LoomButtonMediator<T> {
public:
    Model* model = nullptr;
    void Inject(Context::Injector& inject) override {
        UI::LoomButtonMediator<T>::Inject(inject);
        inject(model);
    }
    void OnRegister() override {
        // The callback captures this, so the connection is kept as a member and must not outlive
        // the mediator.
        refreshHandle = model->OnRefresh.Add([this] { OnRefresh(); });
        UI::LoomButtonMediator<T>::OnRegister();
        // Adding a callback reports nothing by itself, so the present state is read here;
        // otherwise the switch would keep its built look until the next change.
        OnRefresh();
    }
    // The base class depends on T, so its view can only be reached through this->.
    void OnRefresh() { this->view->Show(Enabled()); }
    void OnClick() override { Toggle(); }

    virtual void Toggle() = 0;
    virtual bool Enabled() const = 0;

private:
    Loom::Connection refreshHandle;
};

template <typename T> class AudioToggleMediator : public SettingToggleMediator<T, Audio::AudioSettingsModel> {
public:
    // A reference to the base's pointer, not a copy: it is bound while model is still null and
    // sees the value Inject writes later. A plain pointer initialised here would stay null.
    Audio::AudioSettingsModel*& audioSettingsModel = this->model;
    bool Enabled() const override { return AudioEnabled(); }
    virtual bool AudioEnabled() const = 0;
};

class SfxToggleMediator : public AudioToggleMediator<SfxToggle> {
public:
    void Toggle() override { audioSettingsModel->ToggleSfx(); }
    bool AudioEnabled() const override { return audioSettingsModel->SfxEnabled(); }
};

class MusicToggleMediator : public AudioToggleMediator<MusicToggle> {
public:
    void Toggle() override { audioSettingsModel->ToggleMusic(); }
    bool AudioEnabled() const override { return audioSettingsModel->MusicEnabled(); }
};

class VibrationsToggleMediator : public SettingToggleMediator<VibrationsToggle, Vibration::VibrationSettingsModel> {
public:
    void Toggle() override { model->ToggleVibration(); }
    bool Enabled() const override { return model->VibrationEnabled(); }
};

class ColorSymbolsToggleMediator : public SettingToggleMediator<ColorSymbolsToggle, ColorSymbolsModel> {
public:
    void Toggle() override { model->Toggle(); }
    bool Enabled() const override { return model->Enabled(); }
};

// A language of the language choice: a press stores it as the player's language ("" goes back to
// the device's) and every text is drawn again in it.
class LanguageButtonMediator : public UI::LoomButtonMediator<LanguageButton> {
public:
    // Held by its interface; only a DeviceLocaleProvider can store a choice, which the methods
    // find out with a cast.
    Localization::ILanguageProvider* languageProvider = nullptr;
    Localization::LocalizationModel* localizationModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(languageProvider)(localizationModel);
    }
    // Defined in SettingsModule.cpp, as are OnClick and ShowChosen.
    void OnRegister() override;
    void OnClick() override;

private:
    void ShowChosen();
    Loom::Connection languageChanged;
};

} // namespace Loomkit::Settings
