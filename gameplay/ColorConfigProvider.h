#pragma once

#include "engine/scene/Component.h"
#include "framework/runtime/Singleton.h"
#include "gameplay/ColorConfig.h"

#include <cstdint>
#include <string_view>

// Chooses the colour scheme of one gameplay scene when it is created: the first scheme named
// like the current skin, else a random one (drawn from the shared random source each time a
// scene is made). Every view of the board takes its colours from it.
class ColorConfigProvider : public Loomkit::Runtime::ProtectedSingleton<ColorConfigProvider> {
public:
    // The container must hold at least one scheme and outlive the provider.
    ColorConfigProvider(const ColorConfigContainer& colorConfigContainer, std::string_view currentSkin);

    const ColorConfigContainer* colorConfigContainer;
    std::int32_t index = 0;

    const ColorConfig& Scheme() const { return colorConfigContainer->colorConfigs[index]; }
    // The scheme of the scene's provider; throws std::logic_error when the scene has none.
    static const ColorConfig& GetColorConfig();

    static std::int32_t ChooseIndex(const ColorConfigContainer& container, std::string_view currentSkin);
};
