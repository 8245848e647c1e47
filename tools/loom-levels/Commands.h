#pragma once

#include <string>
#include <vector>

// The subcommands of loom-levels. Each one lives in its own XxxCommand.cpp and is listed in the
// command table of main.cpp. A run function gets the arguments after the subcommand name and
// returns the process exit code; `--help` among them prints the command's own usage.
namespace LoomLevels {

using Arguments = std::vector<std::string>;

// Exit codes shared by the commands.
inline constexpr int kExitOk = 0;
// The level (or one of the levels) cannot be won with its stored hints.
inline constexpr int kExitNotWinnable = 1;
// The file cannot be read, or the command line is wrong.
inline constexpr int kExitUnreadable = 2;

int RunShow(const Arguments& args);
int RunValidate(const Arguments& args);
int RunSolve(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunPrebaked(const Arguments& args);
int RunBench(const Arguments& args);
int RunBake(const Arguments& args);
int RunRamp(const Arguments& args);

// True when the arguments ask for the command's help.
bool WantsHelp(const Arguments& args);
// Prints "loom-levels <command>: <problem>" and the usage hint to standard error; returns kExitUnreadable.
int UsageError(const std::string& command, const std::string& problem);

} // namespace LoomLevels
