// loom-levels: the level tool. Each subcommand is one entry of the table below and one
// XxxCommand.cpp file.
#include "tools/loom-levels/Commands.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

// One row ties the word typed on the command line to its handler. The handler gets only the
// arguments after that word, and its return value becomes the exit code of the process.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const LoomLevels::Arguments& args);
};

// Row order is the order of the help listing. Keep names under 12 characters: PrintHelp pads with
// 12 minus the length, so "validate" gets 4 spaces, while a 13-letter name would wrap the unsigned
// subtraction to a huge count and make std::string throw.
constexpr Command kCommands[] = {
    {"show", "print a level record's board as text, with a legend", LoomLevels::RunShow},
    {"validate", "check a level record and replay its stored hints with the rules", LoomLevels::RunValidate},
    {"solve", "solve a level from its board alone: a solution, the solution count, the difficulty", LoomLevels::RunSolve},
    {"generate", "run the generator's seed search for level numbers and print the levels", LoomLevels::RunGenerate},
    {"prebaked", "rebuild the level of a baked seed", LoomLevels::RunPrebaked},
    {"bench", "measure the generator per parameter set: speed, acceptance, refusals", LoomLevels::RunBench},
    {"bake", "find the seeds of the level packs' baked entries and write the packs file back", LoomLevels::RunBake},
    {"ramp", "show how the level packs rise: a difficulty score per level, drops, steps", LoomLevels::RunRamp},
};

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void PrintHelp(std::ostream& out) {
    out << "Usage: loom-levels <command> [arguments]\n"
           "       loom-levels <command> --help\n"
           "       loom-levels --version\n\n"
           "The Loom level tool.\n\nCommands:\n";
    for (const Command& command : kCommands)
        out << "  " << command.name << std::string(12 - std::strlen(command.name), ' ') << command.summary << "\n";
    out << "\nOptions take their value as the next argument or after '=' (--set 2, --set=2); each may be\n"
           "given once.\n";
}

} // namespace

namespace LoomLevels {

// Matches at any position, so a help flag counts even where it stands as the value of another
// option.
bool WantsHelp(const Arguments& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

// Returns the exit code so that a command can report and leave in a single return statement.
int UsageError(const std::string& command, const std::string& problem) {
    std::cerr << "loom-levels " << command << ": " << problem << "\n"
              << "Run 'loom-levels " << command << " --help' for its usage.\n";
    return kExitUnreadable;
}

} // namespace LoomLevels

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp(std::cerr);
        return LoomLevels::kExitUnreadable;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(std::cout);
        return LoomLevels::kExitOk;
    }
    if (name == "--version") {
        std::cout << "loom-levels " << LOOM_VERSION << "\n";
        return LoomLevels::kExitOk;
    }
    // argc is at least 2 here, so with nothing after the command name both pointers are equal and
    // the list is empty.
    const LoomLevels::Arguments args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (name == command.name) {
            // Turns a std::exception that escapes a command into a one-line message and an exit
            // code; other thrown types pass through.
            try {
                return command.run(args);
            } catch (const std::exception& error) {
                std::cerr << "loom-levels " << name << ": " << error.what() << "\n";
                return LoomLevels::kExitUnreadable;
            }
        }
    // Reached only when no row matched, since a match returns from inside the loop.
    std::cerr << "loom-levels: unknown command '" << name << "'\n\n";
    PrintHelp(std::cerr);
    return LoomLevels::kExitUnreadable;
}
