/*
 * Gives random unused ids to item kinds whose stored id is negative. RunAssignIds first parses
 * every JSON file under the items folder into memory, then collects the ids in use, and only then
 * draws new ones and writes files. That order matters: one unreadable file stops the run before a
 * single write, and the set of taken ids is complete before the first draw.
 */
#include "game/items/assign_ids.hpp"
#include "engine/core/text_file.hpp"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/storage/json.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/item_content.hpp"

namespace fl {

namespace {

constexpr const char* kTool = "forgeline content assign-ids";

struct KindFile {
  std::filesystem::path path;
  std::string display;  // "content/items/Rage Card.json"
  json::Value document;
};

// Directory iteration has no defined order, so the paths are sorted to keep messages and
// assignments in the same order on each run. Iterator errors surface as filesystem_error, which
// RunAssignIds catches.
std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Writes beside the file and renames over it, so an interrupted run never leaves half a file.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  // "Rage Card.json" becomes "Rage Card.json.tmp", whose extension is ".tmp", so JsonFilesUnder
  // passes over a leftover one.
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, and binary mode keeps newlines as they
    // are.
    std::ofstream outFile(temporary, std::ios::binary | std::ios::trunc);
    if (!outFile || !(outFile << text) || !outFile.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

// A stored id the tool leaves alone: whatever is not a negative integer.
bool NeedsId(const json::Value& document) {
  const auto id = document.find("archetypeId");
  // An id of -1 gives true; 0, 7, a missing id or the text "-1" gives false.
  return id != document.end() && id->is_number_integer() && id->get<std::int64_t>() < 0;
}

}  // namespace

int RunAssignIds(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  std::filesystem::path root = std::filesystem::absolute(contentDir).lexically_normal();
  // A path such as "content/" normalizes to one with an empty file name; stepping to the parent
  // makes the prefix below "content/" rather than "/".
  if (!root.has_filename()) root = root.parent_path();
  const std::filesystem::path folder = root / std::string(kItemArchetypesFolder);
  const std::string prefix = root.filename().generic_string() + "/";

  std::vector<KindFile> kinds;
  bool readable = true;
  try {
    if (!std::filesystem::is_directory(folder)) {
      err << kTool << ": no folder " << folder.string() << '\n';
      return 2;
    }
    for (const std::filesystem::path& path : JsonFilesUnder(folder)) {
      KindFile kind{path, prefix + path.lexically_relative(root).generic_string(), {}};
      std::string text;
      if (!ReadTextFile(path, text)) {
        err << kind.display << ": cannot read the file\n";
        // Reading goes on after a bad file, so one run reports them all.
        readable = false;
        continue;
      }
      try {
        kind.document = json::Parse(text);
      } catch (const json::ParseError& error) {
        err << kind.display << ": " << error.what() << '\n';
        readable = false;
        continue;
      }
      if (!kind.document.is_object()) {
        err << kind.display << ": expected a JSON object\n";
        readable = false;
        continue;
      }
      kinds.push_back(std::move(kind));
    }
  } catch (const std::filesystem::filesystem_error& error) {
    err << kTool << ": " << error.what() << '\n';
    return 2;
  }
  // An unreadable file may hold an id that a new one must not repeat.
  if (!readable) {
    err << kTool << ": nothing was changed\n";
    return 2;
  }

  std::set<std::int64_t> taken;
  for (const KindFile& kind : kinds) {
    const auto id = kind.document.find("archetypeId");
    if (id != kind.document.end() && id->is_number_integer()) taken.insert(id->get<std::int64_t>());
  }

  Random random(std::random_device{}());
  int assigned = 0;
  for (KindFile& kind : kinds) {
    if (!NeedsId(kind.document)) continue;
    std::int32_t id = 0;
    // insert tests and reserves the id in one step, so a later kind in this run cannot get it
    // either. The bound kMaxId + 1 is 2147483647, which still fits in std::int32_t.
    do {
      id = random.Range(InventoryItemArchetype::kMinId, InventoryItemArchetype::kMaxId + 1);
    } while (!taken.insert(id).second);
    const std::int64_t old = kind.document["archetypeId"].get<std::int64_t>();
    kind.document["archetypeId"] = id;
    if (!WriteText(kind.path, json::Pretty(kind.document) + "\n")) {
      err << kind.display << ": cannot write the file\n";
      return 2;
    }
    out << kind.display << ": archetypeId " << old << " -> " << id << '\n';
    ++assigned;
  }
  out << kTool << ": " << assigned << (assigned == 1 ? " new id" : " new ids") << '\n';
  return 0;
}

}  // namespace fl
