#pragma once

#include "core/solver/MeasuredDifficulty.h"

#include <cstdint>
#include <string>

// The solver's figures as the level tool prints them.
namespace LoomLevels {

// "solutions: 12 (all counted)", "solutions: at least 1000 (counting stops at 1000)", ...
std::string SolutionCountText(const MeasuredDifficulty& measured, std::int64_t cap);
// "difficulty 57: 40 moves (31 forced, 9 guessed), 12 guesses nested up to 4 deep, 3 dead ends; ..."
std::string DifficultyText(const MeasuredDifficulty& measured);

} // namespace LoomLevels
