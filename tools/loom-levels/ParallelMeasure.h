#pragma once

#include "core/LevelModel.h"
#include "core/solver/MeasuredDifficulty.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LoomLevels {

// The solver's options the level tool measures levels with: counting up to `cap` solutions, each
// search within a move budget, so a figure is the same on every machine and every run.
SolverOptions MeasureOptions(std::int64_t cap);

// Measures every level on `jobs` threads (the solver reads levels only, so they share nothing);
// the results are in the levels' order whatever the number of jobs. With `progress` a bar named
// by `label` goes to standard error.
// `starMoveLimit` 0 skips the search for a solution through every star.
std::vector<MeasuredDifficulty> MeasureAll(const std::vector<const LevelModel*>& levels, std::int64_t cap,
                                           std::int32_t jobs, bool progress, const std::string& label,
                                           std::int64_t starMoveLimit = MeasuredDifficulty::kStarMoveLimit);

// The default number of jobs: one per core.
std::int32_t DefaultJobs();

// A progress bar line on standard error: "label: [#####     ] done/total items".
void ShowProgress(const std::string& label, std::int64_t done, std::int64_t total, const char* items);

} // namespace LoomLevels
