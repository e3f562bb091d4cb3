#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_registry.hpp"
#include "tests/support/source_dir.hpp"

// Header-only: each test binary links the content modules it registers, the support library links none.
namespace fl::test {

using RegisterContentKinds = void (*)(assets::ContentRegistry&);

// The shipped humanoid rig carries a ragdoll puppet, a component of a module above the animation and the
// characters: their tests take its type as this stand-in, which reads the fields and builds nothing.
struct RagdollPuppetStandIn : Component {};
inline void RegisterRagdollPuppetStandIn(assets::ContentRegistry& registry) {
  registry.RegisterComponent<RagdollPuppetStandIn>(
      "RagdollPuppet", [](RagdollPuppetStandIn&, assets::FieldReader& fields) { fields.Has("settings"); });
}

// A registry of just these kinds, so a test reads its own subsystems' content without depending on others.
inline assets::ContentRegistry RegistryOf(std::initializer_list<RegisterContentKinds> kinds) {
  assets::ContentRegistry registry;
  for (const RegisterContentKinds add : kinds) add(registry);
  return registry;
}

// Writes each file (path relative to `dir` -> text) below `dir`, making the folders it needs.
inline void WriteContentFiles(const std::filesystem::path& dir,
                              const std::map<std::string, std::string>& files) {
  for (const auto& [path, text] : files) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary) << text;
  }
}

// Copies these folders (with all below them) and single files of the source tree's content/ into `dir`, at
// the same relative paths.
inline void CopySourceContent(const std::filesystem::path& dir,
                              std::initializer_list<std::string_view> folders,
                              std::initializer_list<std::string_view> files = {}) {
  const std::filesystem::path source = SourceDir() / "content";
  for (const std::string_view folder : folders) {
    std::filesystem::create_directories(dir / folder);
    std::filesystem::copy(source / folder, dir / folder, std::filesystem::copy_options::recursive);
  }
  for (const std::string_view file : files) {
    std::filesystem::create_directories((dir / file).parent_path());
    std::filesystem::copy_file(source / file, dir / file);
  }
}

// The problem lines of loading `dir` with `registry`; none when it loads.
inline std::vector<std::string> LoadProblemLines(const assets::ContentRegistry& registry,
                                                 const std::filesystem::path& dir) {
  std::vector<std::string> lines;
  try {
    const assets::ContentDatabase content(registry, dir);
  } catch (const assets::ContentError& error) {
    for (const assets::ContentProblem& problem : error.Problems()) lines.push_back(problem.Line());
  }
  return lines;
}

}  // namespace fl::test
