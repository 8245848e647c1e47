/*
 * Reads the progress record entry by entry, so that one damaged level or pack does not cost the
 * player the others, and gives access by index to lists that grow on demand.
 */
#include "progression/levelpacks/LevelPacksSave.h"

#include "core/LevelConfig.h"
#include "engine/base/Log.h"

namespace Loomkit::LevelPacks {

using Utils::Structures::OrderedJson;

namespace {

void Unreadable(const std::string& path, const std::string& what) {
    Loom::Log::Warning("[LevelPacks] " + path + ": " + what + "; this entry starts afresh, the others are kept");
}

// Index 4 in a list of 2 lengthens it to 5 with fresh entries between. The pointer holds only
// until the list grows again.
template <typename T> T* Grow(std::vector<T>& list, std::int32_t index) {
    if (index < 0)
        return nullptr;
    if (static_cast<std::size_t>(index) >= list.size())
        list.resize(static_cast<std::size_t>(index) + 1);
    return &list[static_cast<std::size_t>(index)];
}

// Reads one entry; what cannot be read leaves it fresh.
template <typename T> T ReadEntry(const OrderedJson& json, const std::string& path) {
    T entry;
    try {
        Utils::Structures::ReadJsonObject(json, entry, path);
    } catch (const std::invalid_argument& error) {
        Unreadable(path, error.what());
        // A new entry, because the failed read may have filled part of the old one.
        return T{};
    }
    if constexpr (std::is_same_v<T, LevelSaveData>) {
        if (entry.stars < -1 || entry.stars > LevelConfig::MAX_STARS) {
            Unreadable(path + ".stars",
                       std::to_string(entry.stars) + " is outside -1 to " + std::to_string(LevelConfig::MAX_STARS));
            return T{};
        }
    }
    return entry;
}

} // namespace

template <typename T> void SaveDataList<T>::ReadJsonValue(const OrderedJson& json, const std::string& path) {
    this->clear();
    if (!json.is_array()) {
        Unreadable(path, std::string("expected an array, found ") + Utils::Structures::Detail::KindOf(json));
        return;
    }
    this->reserve(json.size());
    // An unreadable element still adds a fresh entry, since position is the pack or level number:
    // damage at 1 leaves 2 in place.
    for (std::size_t i = 0; i < json.size(); ++i)
        this->push_back(ReadEntry<T>(json[i], path + "[" + std::to_string(i) + "]"));
}

// The template's body is visible only here, so both element types are instantiated for other
// sources to link against.
template class SaveDataList<LevelSaveData>;
template class SaveDataList<LevelPackSaveData>;

LevelSaveData* LevelPackSaveData::GetLevel(std::int32_t levelID) {
    return Grow(levels, levelID);
}

LevelPackSaveData* LevelPacksSave::GetPack(std::int32_t packID) {
    return Grow(packs, packID);
}

} // namespace Loomkit::LevelPacks
