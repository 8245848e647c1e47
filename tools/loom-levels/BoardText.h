#pragma once

#include "core/SerializedLevelModel.h"

#include <string>

// A level record drawn as text: one three-character cell per board cell, north row first.
// The first character is the cell's kind, the second its colour or link, the third marks a tip.
class BoardText {
public:
    static std::string Render(const SerializedLevelModel& record, const std::string& title);
    // The lines explaining the cell characters.
    static std::string Legend();
    // 1-9 as digits, 10-35 as A-Z, anything else as '?'; 0 (no colour) as a space.
    static char ColourChar(int colour);
};
