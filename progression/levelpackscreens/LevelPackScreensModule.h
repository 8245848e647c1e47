#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::LevelPacks {

// The level pack screens: the factories found in the loaded scene and the mediators of the pack
// list, the cards, the open pack's panel and its level buttons. Kept beside LevelPacksModule
// (which owns the models and signals) since the screens also start levels through the gameplay flow.
class LevelPackScreensModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // Fills the factories' fields now: the pack list asks for its cards as soon as it registers,
    // which may come before the factories' own registration.
    void Initialize() override;
};

} // namespace Loomkit::LevelPacks
