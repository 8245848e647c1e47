#pragma once

#include "framework/context/ContextModule.h"
#include "framework/context/LoomCommand.h"
#include "framework/context/LoomSignal.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowFactory.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/StarPackModel.h"

#include <string>

namespace Loom {
class Image;
class Text;
} // namespace Loom

namespace Loomkit::LevelPackLocked {

// A locked pack's card was pressed (its pack id).
class ShowLevelPackLockedSignal : public Context::LoomSignal<int> {};

// Says that a pack opens once the pack before it is finished, in the locked pack's colour.
class LevelPackLockedWindow : public Windows::Window {
public:
    Loom::Image* background = nullptr;
};

// Says how many of the stars the next star level needs are collected.
class StarPackLockedWindow : public Windows::Window {
public:
    Loom::Text* counterText = nullptr;
};

class LevelPackLockedWindowConstructor : public Windows::IWindowConstructor<LevelPackLockedWindow> {
public:
    int packID = 0;
    LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    void Inject(Context::Injector& inject) { inject(levelPacksConfig); }
    void Construct(LevelPackLockedWindow& window) override;
};

class StarPackLockedWindowConstructor : public Windows::IWindowConstructor<StarPackLockedWindow> {
public:
    int stars = 0;
    int totalStars = 0;
    void Construct(StarPackLockedWindow& window) override;
    // "(★ 12/20)".
    static std::string CounterText(int stars, int totalStars);
};

class ShowLevelPackLockedCommand : public Context::LoomCommand {
public:
    int packID = 0;
    Windows::WindowFactory* windowFactory = nullptr;
    LevelPacks::StarPackModel* starPackModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(packID)(windowFactory)(starPackModel); }
    void Execute() override;
};

class LevelPackLockedModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::LevelPackLocked
