/*
 * Finds assets that no entry point leads to. The check matches the entry points against the
 * content's listing, follows recorded references outward from those that match, and reports what
 * is left. It relies on references gathered while loading, so it needs a fully loaded database.
 */
#include "engine/assets/content_reach.hpp"

#include <stdexcept>
#include <utility>

namespace fl::assets {

namespace {

constexpr const char* kDefaultUnreached =
    "nothing the game loads refers to this asset, directly or through other assets, so it is never used";

// Names the folder as the loader does in its problems: "game/content/" normalizes to a path
// without a filename, so its parent is taken, giving "content".
std::string FolderPrefix(const std::filesystem::path& contentDir) {
  std::filesystem::path root = std::filesystem::absolute(contentDir).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  return root.filename().generic_string();
}

}  // namespace

std::set<std::string, std::less<>> ReachableAssets(const ContentDatabase& content,
                                                   const std::vector<std::string>& from) {
  std::set<std::string, std::less<>> reached;
  std::vector<std::string> pending(from.begin(), from.end());
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    // Ends loops and drops repeats: if A refers to B and C, and C to B, then B is queued twice and
    // skipped the second time.
    if (!reached.insert(name).second) continue;
    for (const std::string& next : content.ReferencesOf(name)) {
      if (reached.count(next) == 0) pending.push_back(next);
    }
  }
  return reached;
}

ContentRegistry::ContentCheck UnreachedAssetsCheck(ReachRules rules) {
  if (!rules.entryPoints) throw std::invalid_argument("reach rules need the game's entry points");
  return [rules = std::move(rules)](const ContentDatabase& content, const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    const std::vector<ContentDatabase::Listing> listing = content.List();
    // The keys are views into listing, which must stay unchanged while the map is in use.
    std::map<std::string_view, const ContentDatabase::Listing*> byName;
    for (const ContentDatabase::Listing& asset : listing) byName.emplace(asset.name, &asset);

    std::vector<std::string> from;
    for (const EntryPoint& entry : rules.entryPoints(content)) {
      const auto found = byName.find(entry.name);
      if (found == byName.end()) {
        problems.push_back({FolderPrefix(contentDir) + "/" + entry.folder, "",
                            "no asset named \"" + entry.name + "\", which the game loads by name"});
      } else if (found->second->kind != entry.folder) {
        problems.push_back({found->second->file, "",
                            "the game loads \"" + entry.name + "\" as an asset of kind \"" + entry.folder +
                                "\", but it is of kind \"" + found->second->kind + "\""});
      } else {
        // Only a match is followed, so assets that hang on a missing or mismatched entry point
        // alone can be reported as unreached too.
        from.push_back(entry.name);
      }
    }

    const auto reached = ReachableAssets(content, from);
    for (const ContentDatabase::Listing& asset : listing) {
      // Exemption only silences the report: an unreached exempt asset does not make the assets it
      // refers to reached.
      if (reached.count(asset.name) != 0 || rules.exemptFolders.count(asset.kind) != 0) continue;
      const auto message = rules.unreachedMessages.find(asset.kind);
      problems.push_back(
          {asset.file, "", message == rules.unreachedMessages.end() ? kDefaultUnreached : message->second});
    }
    return problems;
  };
}

}  // namespace fl::assets
