#include "progression/levelpackscreens/LevelPackFactories.h"

#include "gameplay/levelpacks/LevelPacksConfig.h"

#include <stdexcept>
#include <string>

namespace Loomkit::LevelPacks {

namespace {
// The star pack's title is a localization key: the text shows its built-in English text until
// the localization replaces it by the player's language.
constexpr const char* STAR_PACK_TITLE = "IDS_LEVEL_PACK_STAR";

const LevelPacksConfig& Config(const LevelPacksConfig* config) {
    if (!config)
        throw std::logic_error("level pack factory used before its levelPacksConfig was injected");
    return *config;
}
} // namespace

std::vector<int> LevelPackButtonFactory::PackIDs() const {
    const LevelPacksConfig& config = Config(levelPacksConfig);
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(config.NumPacks()) + 1);
    if (config.starPack.NumLevels() > 0)
        ids.push_back(StarPack::ID);
    for (int packID = 0; packID < config.NumPacks(); ++packID)
        ids.push_back(packID);
    return ids;
}

std::vector<LevelPackButton*> LevelPackButtonFactory::GetButtons() {
    std::vector<LevelPackButton*> buttons;
    for (const int packID : PackIDs())
        buttons.push_back(&GetInstance(packID));
    return buttons;
}

LevelPackButton& LevelPackButtonFactory::GetInstance(int packID) {
    const LevelPackData* pack = Config(levelPacksConfig).GetPack(packID);
    // Checked before the base GetInstance, so an unknown id throws without taking a card.
    if (!pack)
        throw std::invalid_argument("LevelPackButtonFactory: no pack " + std::to_string(packID));
    LevelPackButton& button = GetInstance();
    button.GameObject().SetName(packID == StarPack::ID ? "StarPackCard" : "PackCard" + std::to_string(packID));
    SetData(button.Info(), *pack, packID);
    return button;
}

void LevelPackButtonFactory::SetData(LevelPackInfoView& infoView, const LevelPackData& data, int packID) {
    const bool starPack = packID == StarPack::ID;
    // A star level carries one star, lit once it is completed (as its level button shows), so the
    // star pack's card counts its levels; the stars a star level is configured with are never won.
    infoView.SetData(packID, starPack ? STAR_PACK_TITLE : data.title, data.NumLevels(),
                     starPack ? data.NumLevels() : data.TotalStars(), data.color, starPack);
}

std::vector<LevelButton*> LevelButtonFactory::GetButtons(int packID) {
    std::vector<LevelButton*> buttons;
    const LevelPackData* pack = Config(levelPacksConfig).GetPack(packID);
    if (!pack)
        return buttons;
    buttons.reserve(static_cast<std::size_t>(pack->NumLevels()));
    for (int levelID = 0; levelID < pack->NumLevels(); ++levelID)
        buttons.push_back(&GetInstance(packID, levelID));
    return buttons;
}

LevelButton& LevelButtonFactory::GetInstance(int packID, int levelID) {
    const LevelPacksConfig& config = Config(levelPacksConfig);
    // A star pack level counts one star, whatever its id; elsewhere the configuration decides, and
    // a level it does not know gets 0.
    int totalStars = 1;
    if (packID != StarPack::ID) {
        const LevelConfig* level = config.GetLevel(packID, levelID);
        totalStars = level ? level->stars : 0;
    }
    LevelButton& button = GetInstance();
    button.GameObject().SetName("LevelButton" + std::to_string(levelID));
    button.SetData(packID, levelID, totalStars);
    return button;
}

} // namespace Loomkit::LevelPacks
