#pragma once

#include <filesystem>
#include <ostream>

namespace fl {

// The `forgeline content assign-ids` tool: every item kind under <contentDir>/items/ whose archetypeId is
// negative gets a random id in 1..2147483646 that no other kind has, and its file is written back (the rest
// of the file keeps its content and member order). Prints each change on `out` and returns 0; prints the
// problems on `err` and returns 2, writing nothing, when a file cannot be read as a JSON object.
int RunAssignIds(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace fl
