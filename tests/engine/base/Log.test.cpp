/*
 * Checks that a log capture collects its lines in full and that the innermost of nested captures
 * takes them.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using Loom::Log;
using Loom::LogLevel;

TEST(Log, CaptureCollectsExactLinesAndNests) {
    Log::Capture outer;
    Log::Info("[Config] outer");
    {
        Log::Capture inner;
        Log::Error("[Windows] inner");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "[Windows] inner"));
    }
    Log::Warning("[Config] again");
    EXPECT_EQ(outer.Texts(LogLevel::Info), std::vector<std::string>{"[Config] outer"});
    EXPECT_EQ(outer.Texts(LogLevel::Warning), std::vector<std::string>{"[Config] again"});
    // The outer capture was alive too, but the inner one kept the line to itself.
    EXPECT_FALSE(outer.Contains(LogLevel::Error, "[Windows] inner"));
}
