/*
 * Passes the arguments after the program name to RunProgram, whose result becomes the exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
    return Loom::RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
