#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"

namespace fl::assets {

// An asset the game itself loads by name.
struct EntryPoint {
  std::string folder;  // its kind folder
  std::string name;
};

// How the game reaches its content: from the assets it loads by name, through the references of their
// fields (a template's components and nested templates included). An asset nothing reaches is never used.
struct ReachRules {
  // What the game loads by name; it may depend on the content (levels numbered in a row).
  std::function<std::vector<EntryPoint>(const ContentDatabase&)> entryPoints;
  // Per kind folder, what should have referred to an asset of that kind: the problem of an unreached one.
  std::map<std::string, std::string, std::less<>> unreachedMessages;
  // Kind folders whose assets a check of their own holds to a stricter rule than being reached.
  std::set<std::string, std::less<>> exemptFolders;
};

// The names of the assets reachable from `from` through references, those of `from` included.
std::set<std::string, std::less<>> ReachableAssets(const ContentDatabase& content,
                                                   const std::vector<std::string>& from);

// A whole-content check: every entry point exists with its kind, and every other asset is reachable from
// them. An unreached asset is reported at its file, with its kind's message. Throws std::invalid_argument
// for rules without entry points.
ContentRegistry::ContentCheck UnreachedAssetsCheck(ReachRules rules);

}  // namespace fl::assets
