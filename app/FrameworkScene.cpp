#include "app/FrameworkScene.h"

#include "app/FrameworkContext.h"
#include "economy/dailybonus/DailyBonusScreens.h"
#include "economy/dailybonus/DailyBonusViews.h"
#include "economy/marketplace/SkinsScreen.h"
#include "economy/nohints/NoHintsWindow.h"
#include "economy/nohints/NoHintsWindowTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/quit/QuitGame.h"
#include "framework/quit/QuitGameScreens.h"
#include "framework/settings/SettingsScreens.h"
#include "framework/settings/SettingsViews.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/startup/AsyncLoaderWindowTemplate.h"
#include "framework/tabs/ScreenContainer.h"
#include "framework/tabs/TabBar.h"
#include "framework/tabs/TabContainer.h"
#include "framework/tabs/TabScreens.h"
#include "framework/ui/Kit.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowLayerScreen.h"
#include "progression/gameplay/ui/GameplayTabScreen.h"
#include "progression/levelpackscreens/LevelPackScreenBuilder.h"
#include "progression/result/ResultWindow.h"
#include "progression/result/ResultWindowTemplate.h"
#include "services/backtogame/BackToGameView.h"
#include "services/ftue/FTUEModel.h"
#include "services/rater/RaterWindow.h"
#include "services/rater/RaterWindowTemplate.h"

namespace Loom {

namespace Kit = Loomkit::UI::Kit;
using Kit::Element;
using Loomkit::Tabs::TabType;

namespace {

// Sources made ahead: the music and a few overlapping effects, so the first sounds make none.
constexpr int AUDIO_SOURCE_PREWARM = 6;

// The tab row (the packs, the board, the shop) and the bar that switches them.
void PlaceTabs(SceneObject& canvas) {
    SceneObject& row = Element("Tabs", canvas);
    row.AddComponent<Loomkit::Tabs::ScreenContainer>();
    Loomkit::LevelPacks::LevelPackScreenBuilder::BuildTab(row);
    Loomkit::Gameplay::UI::BuildGameplayTab(row);
    Loomkit::Marketplace::BuildMarketplaceTab(row);
    row.AddComponent<Loomkit::Tabs::TabContainer>();

    SceneObject& bar = Loomkit::Tabs::BuildTabBar(
        canvas, {
                    {TabType::LevelPacks, "LevelPacksToggle", "IDS_TAB_PACKS", "star", false},
                    {TabType::Gameplay, "GameplayToggle", "IDS_TAB_PLAY", "play", true},
                    {TabType::Marketplace, "MarketplaceToggle", "IDS_TAB_SHOP", "palette", false},
                });
    // The tutorial levels of a new player are played without the bar.
    bar.AddComponent<Loomkit::FTUE::FTUETabBar>();
    // Over the other tabs, above their bar, the way back to the board.
    Loomkit::BackToGame::BuildBackToGamePrompt(Kit::SafeFrame(canvas, true, "BackToGameArea"),
                                               Loomkit::Tabs::TabBar::MENU_HEIGHT + 16.0f);
}

// The window layer and every feature's windows.
void PlaceWindows(SceneObject& canvas) {
    auto& factory = Loomkit::Windows::BuildWindowLayer(canvas);
    factory.windowTemplates = {
        Loomkit::Windows::WindowTemplate::Of<Loomkit::QuitGame::QuitGameWindow>(
            Loomkit::QuitGame::QuitGameWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Startup::AsyncLoaderWindow>(
            Loomkit::Startup::AsyncLoaderWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Result::ResultWindow>(Loomkit::Result::ResultWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Settings::SettingsWindow>(
            Loomkit::Settings::SettingsWindowTemplate()),
    };
    for (auto& window : Loomkit::LevelPacks::LevelPackScreenBuilder::WindowTemplates())
        factory.windowTemplates.push_back(std::move(window));
    factory.windowTemplates.push_back(Loomkit::Windows::WindowTemplate::Of<Loomkit::NoHints::NoHintsWindow>(
        Loomkit::NoHints::NoHintsWindowTemplate()));
    factory.windowTemplates.push_back(Loomkit::Windows::WindowTemplate::Of<Loomkit::DailyBonus::DailyBonusWindow>(
        Loomkit::DailyBonus::DailyBonusWindowTemplate()));
    factory.windowTemplates.push_back(
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Rater::RaterWindow>(Loomkit::Rater::RaterWindowTemplate()));
    Loomkit::DailyBonus::PlaceRewardFactory(canvas);
}

} // namespace

void BuildFrameworkScene(Scene& scene, const FrameworkSceneSettings& settings) {
    SceneObject& contextObject = SceneObject::Create("FrameworkContext", scene);
    contextObject.AddComponent<Loomkit::Context::FrameworkContextView>().autoStartContext = settings.autoStartContext;
    // The pooled sources of the interface's sounds and the music.
    auto& sources =
        SceneObject::Create("AudioSourceFactory", &contextObject).AddComponent<Loomkit::Audio::AudioSourceFactory>();
    sources.template_ = Loomkit::Audio::AudioSourceFactory::SourceTemplate();
    sources.pooled = true;
    sources.prewarmCount = AUDIO_SOURCE_PREWARM;

    SceneObject& canvas = SceneObject::Create("UI", scene);
    // The whole phone-shaped layout shows in any window: a window wider than the phone's shape
    // (one resized to landscape) widens the interface instead of cutting its bottom off.
    canvas.AddComponent<Canvas>().SetExpand(true);
    if (settings.tabs) {
        // The board's colour behind the tabs, until the first board's picture arrives.
        SceneObject& backdrop = Kit::Stretched(canvas, "Backdrop");
        Loomkit::Marketplace::AddFrameworkCamera(backdrop, Kit::Decoration(backdrop, "boardBackground"));
        PlaceTabs(canvas);
    }
    PlaceWindows(canvas);

    // A game scene loaded on its own (a level started directly) must not take the kernel with it.
    if (!settings.tabs) {
        SceneManager::DontDestroyOnLoad(contextObject);
        SceneManager::DontDestroyOnLoad(canvas);
    }
}

} // namespace Loom
