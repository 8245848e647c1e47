#pragma once

#include "framework/prefs/JsonFields.h"

#include <cstdint>
#include <vector>

namespace Loomkit::LevelPacks {

// The progress of one level: -1 while it was never completed, else the best stars earned.
class LevelSaveData {
public:
    std::int32_t stars = -1;

    std::int32_t Stars() const { return stars; }
    void Stars(std::int32_t value) { stars = value; }
    bool IsCompleted() const { return stars >= 0; }

    template <typename Fields> void VisitFields(Fields& fields) { fields("stars", stars); }
};

// A list of saved entries read one by one: an entry that cannot be read (a wrong type, a value
// out of range) is logged and starts afresh, the entries around it are kept.
template <typename T> class SaveDataList : public std::vector<T> {
public:
    Utils::Structures::OrderedJson WriteJsonValue() const {
        Utils::Structures::OrderedJson list = Utils::Structures::OrderedJson::array();
        for (const T& entry : *this)
            list.push_back(Utils::Structures::ToJsonObject(entry));
        return list;
    }
    void ReadJsonValue(const Utils::Structures::OrderedJson& json, const std::string& path);
};

// The progress over the levels of one pack, by level id. The list holds only the entries ever
// asked for; asking beyond its end appends fresh entries up to the one asked for.
class LevelPackSaveData {
public:
    SaveDataList<LevelSaveData> levels;

    // None for a negative id; grows the record to hold `levelID`.
    LevelSaveData* GetLevel(std::int32_t levelID);
    std::int32_t NumLevels() const { return static_cast<std::int32_t>(levels.size()); }

    template <typename Fields> void VisitFields(Fields& fields) { fields("levels", levels); }
};

// The progress over the ordinary packs, by pack id; grows as LevelPackSaveData does.
class LevelPacksSave {
public:
    SaveDataList<LevelPackSaveData> packs;

    // None for a negative id; grows the record to hold `packID`.
    LevelPackSaveData* GetPack(std::int32_t packID);
    std::int32_t NumPacks() const { return static_cast<std::int32_t>(packs.size()); }

    template <typename Fields> void VisitFields(Fields& fields) { fields("packs", packs); }
};

extern template class SaveDataList<LevelSaveData>;
extern template class SaveDataList<LevelPackSaveData>;

} // namespace Loomkit::LevelPacks
