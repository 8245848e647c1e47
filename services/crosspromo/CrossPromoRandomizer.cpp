/*
 * Draws a promoted game by weight from those that are ready and not yet pressed; SameForAll holds
 * on to its draw until that game can no longer show.
 */
#include "services/crosspromo/CrossPromoRandomizer.h"

#include "generation/ModularRandomizer.h"

namespace Loomkit::CrossPromo::CrossPromoRandomizer {

std::optional<CrossPromoData> BaseCrossPromoRandomizer::GetRandomData() {
    Utils::Math::ModularRandomizer<std::size_t> randomizer;
    for (std::size_t i = 0; i < config.datas.size(); ++i) {
        // Indices are drawn rather than games, so only the winner is copied out.
        const CrossPromoData& data = config.datas[i];
        if (data.IsReady() && !save.IsClicked(data.gameName))
            randomizer.Add(i, 1, data.weight, 0.0f, true, false);
    }
    randomizer.Initialize();
    if (!randomizer.CanRandomize())
        return std::nullopt;
    return config.datas[randomizer.GetRandom()];
}

std::optional<CrossPromoData> SameForAll::GetData() {
    // The choice is remembered by name and looked up afresh, so a changed configuration supplies
    // current data, and a game missing from it leads to a new draw.
    const CrossPromoData* current = currentData ? config.Find(*currentData) : nullptr;
    if (current == nullptr || save.IsClicked(current->gameName) || !current->IsReady()) {
        const std::optional<CrossPromoData> drawn = GetRandomData();
        currentData = drawn ? std::optional<std::string>(drawn->gameName) : std::nullopt;
        return drawn;
    }
    return *current;
}

} // namespace Loomkit::CrossPromo::CrossPromoRandomizer
