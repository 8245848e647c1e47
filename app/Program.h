#pragma once

#include <string>
#include <vector>

namespace Loom {

// The loom program: parses the command line, starts the platform, loads the scene and runs the
// frame loop. Returns the exit code: 0 when all went well, 2 for a bad command line (the message
// goes to standard error), 1 when the program could not start or run.
int RunProgram(const std::vector<std::string>& args);

} // namespace Loom
