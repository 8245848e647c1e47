#pragma once

#include "core/LevelModel.h"
#include "engine/base/JsonInput.h"
#include "generation/LevelGenerationDriver.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The level packs file (content/levels/levelpacks.json) as the level tool reads and writes it.
namespace LoomLevels {

using Json = Loom::JsonInput::Json;

// One pack of the file: the level packs in order, then the star pack.
struct PackInFile {
    std::string title;
    // "$.levelPacks[3]" or "$.starPack", for messages.
    std::string path;
    bool isStarPack = false;
    // The pack's "levels" list inside the file's document.
    Json* levels = nullptr;
};

struct PacksFile {
    Json document;
    std::vector<PackInFile> packs;
    std::string source; // the file, for messages

    // Throws Loom::JsonInputError naming the file and the JSON path when the file cannot be read
    // or is not a packs file; a baked entry without an integer "parametersID" is refused too.
    static PacksFile Read(const std::filesystem::path& path);
    // Throws Loom::JsonInputError naming the first baked entry whose "parametersID" is none of
    // the sets (it would be built with another set without a word).
    void RequireParameterSets(const std::vector<LevelGeneratorParameters>& sets) const;
    // The document as the file stores it: each pack's members on one line, its levels one entry a
    // line, so that the same document always gives the same text and a rebake shows as a small diff.
    std::string Text() const;
};

bool IsBakedEntry(const Json& entry);

// The level of one entry: a baked entry rebuilt from its seed and set, a record entry read from its
// fields. Null for an entry that gives no level (a refused seed, an empty slot, a record that
// cannot be read).
std::unique_ptr<LevelModel> LevelOfEntry(LevelGenerationDriver& driver, const Json& entry);

} // namespace LoomLevels
