#pragma once

#include "gameplay/ColorConfig.h"

#include <cstdint>
#include <string_view>

// Chooses the colour scheme of one gameplay scene: the first scheme named like the current
// skin, else a random one (drawn from the shared random source each time a scene is made).
class ColorConfigProvider {
public:
    // The container must hold at least one scheme and outlive the provider.
    ColorConfigProvider(const ColorConfigContainer& colorConfigContainer, std::string_view currentSkin);

    const ColorConfigContainer* colorConfigContainer;
    std::int32_t index = 0;

    const ColorConfig& GetColorConfig() const { return colorConfigContainer->colorConfigs[index]; }

    static std::int32_t ChooseIndex(const ColorConfigContainer& container, std::string_view currentSkin);
};
