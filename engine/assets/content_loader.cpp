// Loading a content folder in three passes: index every file (kinds, names, JSON), read every asset (asset
// references resolve against the index, so order does not matter), then build every template and scene once
// under an inactive object of a scratch scene, which runs the component readers without any lifecycle call.
#include <algorithm>
#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/assets/content_database.hpp"
#include "engine/core/text_file.hpp"

namespace fl::assets {

struct ContentDatabase::PendingFile {
  std::string name;
  std::string display;  // "content/items/Wood.json"
  std::string folder;
  const ContentRegistry::AssetKind* kind;  // nullptr for templates and scenes
  void* asset;
  json::Value document;
  bool readable;
};

namespace {

std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path().lexically_relative(root));
    }
  }
  std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.generic_string() < b.generic_string();
  });
  return files;
}

// True when `from` reaches `target` through nested templates; `through` is the first step on the way.
bool Nests(const TemplateAsset* from, const TemplateAsset* target, std::set<const TemplateAsset*>& seen) {
  for (const TemplateAsset* nested : from->NestedTemplates()) {
    if (nested == target) return true;
    if (seen.insert(nested).second && Nests(nested, target, seen)) return true;
  }
  return false;
}

}  // namespace

void ContentDatabase::Load(const std::filesystem::path& contentDir) {
  std::vector<PendingFile> files = IndexFiles(contentDir);
  ReadAssets(files);
  CheckTrees(files);
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
  // A nested template's problems come up again in every tree that nests it.
  std::set<std::string> seen;
  std::vector<ContentProblem> problems;
  for (ContentProblem& problem : problems_) {
    if (seen.insert(problem.Line()).second) problems.push_back(std::move(problem));
  }
  problems_.clear();
  if (!problems.empty()) throw ContentError(std::move(problems));
  // Whole-content checks need every asset read, so they run only on content whose files are all sound.
  for (const ContentRegistry::ContentCheck& check : registry_.ContentChecks()) {
    for (ContentProblem& problem : check(*this, contentDir)) problems.push_back(std::move(problem));
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
  if (!problems.empty()) throw ContentError(std::move(problems));
}

std::vector<ContentDatabase::PendingFile> ContentDatabase::IndexFiles(
    const std::filesystem::path& contentDir) {
  std::filesystem::path root = std::filesystem::absolute(contentDir).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  const std::string prefix = root.filename().generic_string();
  std::vector<PendingFile> pending;
  std::vector<std::filesystem::path> files;
  try {
    if (!std::filesystem::is_directory(root)) {
      problems_.push_back({prefix, "", "content folder " + contentDir.string() + " does not exist"});
      return pending;
    }
    files = JsonFilesUnder(root);
  } catch (const std::filesystem::filesystem_error& error) {
    problems_.push_back({prefix, "", std::string("cannot list the content folder: ") + error.what()});
    return pending;
  }
  for (const std::filesystem::path& relative : files) {
    PendingFile file{
        relative.stem().string(), prefix + "/" + relative.generic_string(), "", nullptr, nullptr, {}, false};
    if (std::distance(relative.begin(), relative.end()) < 2) {
      problems_.push_back(
          {file.display, "", "an asset belongs in a kind folder (" + prefix + "/<kind>/<Name>.json)"});
      continue;
    }
    file.folder = relative.begin()->string();
    std::shared_ptr<void> asset;
    if (file.folder == ContentRegistry::kTemplatesFolder) {
      asset = std::make_shared<TemplateAsset>();
    } else if (file.folder == ContentRegistry::kScenesFolder) {
      asset = std::make_shared<SceneAsset>();
    } else if ((file.kind = registry_.FindKind(file.folder))) {
      asset = file.kind->create();
    } else {
      problems_.push_back({file.display, "", "unknown asset kind folder \"" + file.folder + "\""});
      continue;
    }
    if (const auto existing = entries_.find(file.name); existing != entries_.end()) {
      problems_.push_back(
          {file.display, "",
           "duplicate asset name \"" + file.name + "\" (also " + existing->second.file + ")"});
      continue;
    }
    const std::type_index type = file.kind ? file.kind->type
                                 : file.folder == ContentRegistry::kTemplatesFolder
                                     ? std::type_index(typeid(TemplateAsset))
                                     : std::type_index(typeid(SceneAsset));
    file.asset = asset.get();
    entries_.emplace(file.name, Entry{file.folder, type, std::move(asset), file.display});
    // A broken file still takes its name, so references to it do not pile up more problems.
    std::string text;
    if (!ReadTextFile(root / relative, text)) {
      problems_.push_back({file.display, "", "cannot read the file"});
    } else {
      try {
        file.document = json::Parse(text);
        file.readable = file.document.is_object();
        if (!file.readable) problems_.push_back({file.display, "", Expected("a JSON object", file.document)});
      } catch (const json::ParseError& error) {
        problems_.push_back({file.display, "", error.what()});
      }
    }
    pending.push_back(std::move(file));
  }
  return pending;
}

void ContentDatabase::ReadAssets(std::vector<PendingFile>& files) {
  for (PendingFile& file : files) {
    if (!file.readable) continue;
    referrer_ = file.name;
    try {
      TreeOrigin origin{file.name, file.display, &registry_, this};
      if (file.folder == ContentRegistry::kTemplatesFolder) {
        static_cast<TemplateAsset*>(file.asset)->Read(std::move(origin), std::move(file.document), problems_);
      } else if (file.folder == ContentRegistry::kScenesFolder) {
        static_cast<SceneAsset*>(file.asset)->Read(std::move(origin), std::move(file.document), problems_);
      } else {
        ReadContext context{file.display, &problems_, this, nullptr};
        FieldReader fields(file.document, "", context);
        file.kind->read(file.asset, fields);
        fields.ReportUnknownFields();
      }
    } catch (const std::exception& error) {
      problems_.push_back({file.display, "", std::string("reading failed: ") + error.what()});
      file.readable = false;
    }
  }
  referrer_.clear();
}

void ContentDatabase::CheckTrees(const std::vector<PendingFile>& files) {
  // A template that nests itself, directly or not, would build forever.
  std::map<const TemplateAsset*, bool> buildable;
  for (const PendingFile& file : files) {
    // An unreadable template has nothing to build; its own problem is reported already.
    if (!file.readable && file.folder == ContentRegistry::kTemplatesFolder) {
      buildable[static_cast<const TemplateAsset*>(file.asset)] = false;
    }
  }
  std::function<bool(const TemplateAsset*)> canBuild = [&](const TemplateAsset* asset) {
    const auto known = buildable.find(asset);
    if (known != buildable.end()) return known->second;
    buildable[asset] = false;  // while visiting: reaching it again means a loop
    bool ok = true;
    for (const TemplateAsset* nested : asset->NestedTemplates()) ok = canBuild(nested) && ok;
    buildable[asset] = ok;
    return ok;
  };

  Scene scratch;
  Object& holder = scratch.CreateObject("content check");
  holder.SetActive(false);
  for (const PendingFile& file : files) {
    if (!file.readable) continue;
    const bool isTemplate = file.folder == ContentRegistry::kTemplatesFolder;
    if (!isTemplate && file.folder != ContentRegistry::kScenesFolder) continue;
    std::vector<const TemplateAsset*> nested;
    if (isTemplate) {
      auto* asset = static_cast<const TemplateAsset*>(file.asset);
      std::set<const TemplateAsset*> seen;
      if (Nests(asset, asset, seen)) {
        problems_.push_back({file.display, "", "the template nests itself"});
        continue;
      }
      nested = asset->NestedTemplates();
    } else {
      nested = static_cast<const SceneAsset*>(file.asset)->NestedTemplates();
    }
    // Trees that nest a looping template are skipped; the loop itself is reported on its own template.
    if (!std::all_of(nested.begin(), nested.end(), canBuild)) continue;
    // Component fields resolve their references here, so they count as the tree's own.
    referrer_ = file.name;
    try {
      if (isTemplate) {
        static_cast<const TemplateAsset*>(file.asset)->BuildInto(scratch, &holder.GetTransform(), problems_);
      } else {
        static_cast<const SceneAsset*>(file.asset)->BuildInto(scratch, &holder.GetTransform(), problems_);
      }
    } catch (const std::exception& error) {
      problems_.push_back({file.display, "", std::string("building failed: ") + error.what()});
    }
  }
  referrer_.clear();
}

}  // namespace fl::assets
