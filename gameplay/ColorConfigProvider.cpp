/*
 * Settles on one scheme index during construction and serves that scheme for the provider's whole
 * life. Static callers reach it through the singleton instance.
 */
#include "gameplay/ColorConfigProvider.h"

#include "engine/base/Random.h"

#include <stdexcept>

ColorConfigProvider::ColorConfigProvider(const ColorConfigContainer& colorConfigContainer, std::string_view currentSkin)
    : colorConfigContainer(&colorConfigContainer), index(ChooseIndex(colorConfigContainer, currentSkin)) {}

std::int32_t ColorConfigProvider::ChooseIndex(const ColorConfigContainer& container, std::string_view currentSkin) {
    // Tested before the random draw, because an empty container has no index that could be drawn.
    if (container.colorConfigs.empty())
        throw std::invalid_argument("ColorConfigProvider: the colour scheme container is empty");
    const std::int32_t found = container.IndexOf(currentSkin);
    if (found >= 0)
        return found;
    return Loom::Random::Range(0, static_cast<std::int32_t>(container.colorConfigs.size()));
}

// The reference points into the container, so it stays usable only while the container does.
const ColorConfig& ColorConfigProvider::GetColorConfig() {
    if (const auto* provider = GetInstance())
        return provider->Scheme();
    throw std::logic_error("ColorConfigProvider not found in the scene");
}
