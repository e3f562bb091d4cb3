#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/items/item_content.hpp"
#include "game/items/item_content_checks.hpp"
#include "tests/support/content_files.hpp"

namespace fl::test {

// The registry of the item kinds and the sprites their icons are, so these tests do not depend on other
// subsystems' content.
inline const assets::ContentRegistry& ItemRegistry() {
  static const assets::ContentRegistry registry = RegistryOf({RegisterItemContent, RegisterUiContent});
  return registry;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder "content" under `parent` holding `files` (path relative to it -> text).
inline std::filesystem::path MakeContent(const std::filesystem::path& parent,
                                         const std::map<std::string, std::string>& files) {
  const std::filesystem::path dir = parent / "content";
  std::filesystem::create_directories(dir);
  WriteContentFiles(dir, files);
  return dir;
}

// The game's own item content with the sprites, copied under `parent`/content.
inline std::filesystem::path CopyGameItemContent(const std::filesystem::path& parent) {
  const std::filesystem::path dir = parent / "content";
  CopySourceContent(dir, {kItemArchetypesFolder, kItemDatabasesFolder, "sprites"});
  return dir;
}

// Every problem line of the folder: those the loader finds, or else those of the item checks.
inline std::vector<std::string> ItemContentProblems(const std::filesystem::path& dir) {
  std::vector<std::string> lines;
  try {
    const assets::ContentDatabase content(ItemRegistry(), dir);
    for (const assets::ContentProblem& problem : CheckItemsContent(content, dir))
      lines.push_back(problem.Line());
  } catch (const assets::ContentError& error) {
    for (const assets::ContentProblem& problem : error.Problems()) lines.push_back(problem.Line());
  }
  return lines;
}

}  // namespace fl::test
