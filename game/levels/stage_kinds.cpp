/*
 * Keeps the registry of stage kinds as a list searched from front to back, either by type name or
 * by the stage's type. Add refuses duplicates of both keys, so a search has at most one match.
 */
#include "game/levels/stage_kinds.hpp"

#include <stdexcept>

namespace fl {

// If registration throws, the static stays uninitialised and the next call tries again.
const StageKinds& StageKinds::Game() {
  static const StageKinds kinds = [] {
    StageKinds registered;
    RegisterStageKinds(registered);
    return registered;
  }();
  return kinds;
}

void StageKinds::Add(StageKind kind) {
  if (kind.name.empty()) throw std::invalid_argument("a stage kind needs a type name");
  for (const StageKind& known : kinds_) {
    if (known.name == kind.name)
      throw std::invalid_argument("stage kind \"" + kind.name + "\" registered twice");
    if (known.type == kind.type)
      throw std::invalid_argument("stage kind \"" + kind.name + "\" has the stage type of \"" + known.name +
                                  "\"");
  }
  kinds_.push_back(std::move(kind));
}

// The result points into kinds_, so a later Add may invalidate it by reallocating the vector.
const StageKind* StageKinds::Find(std::string_view name) const {
  for (const StageKind& kind : kinds_) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

const StageKind* StageKinds::Of(const LevelStageBase& stage) const {
  const std::type_index type(typeid(stage));
  for (const StageKind& kind : kinds_) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

std::string_view LevelStageBase::TypeName() const {
  // The returned view stays valid because the name belongs to the static registry.
  if (const StageKind* kind = StageKinds::Game().Of(*this)) return kind->name;
  return "(unregistered stage kind)";
}

}  // namespace fl
