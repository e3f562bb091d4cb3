#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/json.hpp"

namespace fl {
class LevelData;
}

namespace fl::app {

// `forgeline level INDEX [--bonus] [--json]`: prints the level that index produces (type, index, stages in
// order with their contents, reward element, rewards), built by the gameplay scene's own services on the
// given content and saved progress, without starting it. Plain text unless --json. Returns 0, or 2 for a bad
// command line.
int RunLevelCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                    const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

// The level as the tool prints it with --json.
json::Value DescribeLevel(const LevelData& level);

// The same description as readable text, one line per field.
std::string LevelText(const json::Value& description);

}  // namespace fl::app
