#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fl::app {

// The whole program: parses `args` (without the program name), then plays, runs headless or runs a tool.
// Returns the exit code: 0 done, 1 failed, 2 bad command line.
int RunForgeline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fl::app
