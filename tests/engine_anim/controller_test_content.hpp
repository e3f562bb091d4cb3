/*
 * Puts animation content into a temporary folder for controller tests and reads it back. Write
 * lays down four stock clips along with a test's own files. Load and ProblemLines then each read
 * the folder through the same registry, one for the database and the other for the problem lines,
 * so Write has to come first. The probe behaviour type is registered for the lifetime of the
 * fixture object.
 */
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "engine/assets/content_database.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {

// A behaviour type with a field of each common kind, registered as "Probe".
struct ProbeBehaviour : StateMachineBehaviour {
  std::string label;
  float weight = 0.5f;
};

// Built on the first call and kept until the program ends, so the reference stays good.
inline const assets::FieldSet<ProbeBehaviour>& ProbeFields() {
  static const assets::FieldSet<ProbeBehaviour> fields = assets::FieldSet<ProbeBehaviour>()
                                                             .Required("label", &ProbeBehaviour::label)
                                                             .Optional("weight", &ProbeBehaviour::weight);
  return fields;
}

// A content folder with clips "Idle", "Run", "Block" and "Shield Block" plus the given files, read through
// the animators kind.
class ControllerContent {
 public:
  ControllerContent() : registry_(RegistryOf({RegisterAnimationContent, RegisterAnimatorContent})) {
    StateBehaviourTypes::Game().Register<ProbeBehaviour>("Probe", ProbeFields());
  }
  // The name sits in the registry behind Game(), not in this object, so it has to be taken out
  // here.
  ~ControllerContent() { StateBehaviourTypes::Game().Unregister("Probe"); }
  // A copy would unregister "Probe" in its destructor while the other object still needs it.
  ControllerContent(const ControllerContent&) = delete;
  ControllerContent& operator=(const ControllerContent&) = delete;

  void Write(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> all = {{"clips/Idle.json", R"({"length": 2})"},
                                              {"clips/Run.json", R"({"length": 0.8})"},
                                              {"clips/Block.json", R"({"length": 1})"},
                                              {"clips/Shield Block.json", R"({"length": 1})"}};
    // insert keeps entries already present: a given file at one of the four clip paths does not
    // replace the stock clip.
    all.insert(files.begin(), files.end());
    WriteContentFiles(Dir(), all);
  }

  std::unique_ptr<assets::ContentDatabase> Load() const {
    return std::make_unique<assets::ContentDatabase>(registry_, Dir());
  }
  std::vector<std::string> ProblemLines() const { return LoadProblemLines(registry_, Dir()); }
  std::filesystem::path Dir() const { return dir_.Path() / "content"; }

 private:
  TempDir dir_;
  assets::ContentRegistry registry_;
};

}  // namespace fl::test
