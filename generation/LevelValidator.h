#pragma once

#include "core/GameplayModel.h"
#include "core/LevelModel.h"
#include "generation/GeneratorBoard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Decides whether a generated board is a good level. The board is empty and every tip stands on
// its source when a validator runs; parameter is the seed of the run.
class LevelValidator {
public:
    // Given to the constructor; none of the validators below reads it.
    std::vector<std::int32_t> parameters;

    explicit LevelValidator(std::vector<std::int32_t> parameters = {}) : parameters(std::move(parameters)) {}
    virtual ~LevelValidator() = default;

    virtual bool Validate(LevelModel& levelModel, std::int32_t parameter) = 0;
    // The same answer for a board still in the generator's flat form, when the check can give it
    // without a level model; nothing otherwise (the generator then builds the model and asks
    // Validate). Checks that answer here never cost a refused run an allocation.
    virtual std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const {
        (void)board;
        (void)parameter;
        return std::nullopt;
    }
    // The class name, for refusal statistics.
    virtual std::string_view Name() const = 0;
};

// Refuses the seeds of a ban list (empty in this game).
class NotBannedSeedValidator : public LevelValidator {
public:
    static const std::span<const std::int32_t> BANNED_SEEDS;

    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "NotBannedSeedValidator"; }
};

// The bounding box of all tiles must be at least as tall as wide.
class LevelDimensionsValidator : public LevelValidator {
public:
    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "LevelDimensionsValidator"; }
};

// No two crossings side by side.
class MultilayerValidator : public LevelValidator {
public:
    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "MultilayerValidator"; }
};

// Fewer empty cells than maxEmptyTiles.
class EmptyTilesValidator : public LevelValidator {
public:
    std::int32_t maxEmptyTiles;

    explicit EmptyTilesValidator(std::int32_t maxEmptyTiles) : maxEmptyTiles(maxEmptyTiles) {}
    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "EmptyTilesValidator"; }
};

// Exactly starCount stars.
class StarNumberValidator : public LevelValidator {
public:
    std::int32_t starCount;

    explicit StarNumberValidator(std::int32_t starCount) : starCount(starCount) {}
    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "StarNumberValidator"; }
};

// No tip starts next to the destination of its own colour.
class SourceNearDestinationValidator : public LevelValidator {
public:
    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::optional<bool> ValidateBoard(const GeneratorBoard& board, std::int32_t parameter) const override;
    std::string_view Name() const override { return "SourceNearDestinationValidator"; }
};

// Replays the stored hints on a copy of the level; the level must be won afterwards.
class LevelWinnableValidator : public LevelValidator {
public:
    // The rules of the latest replay, over its copy of the level.
    std::unique_ptr<GameplayModel> gameplayModel;

    bool Validate(LevelModel& levelModel, std::int32_t parameter) override;
    std::string_view Name() const override { return "LevelWinnableValidator"; }

private:
    std::unique_ptr<LevelModel> copy;
};
