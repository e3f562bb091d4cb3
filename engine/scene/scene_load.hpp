#pragma once

namespace fl {

// A scene load in progress. Its objects are built only once activation is allowed; until then the load waits
// at progress 0.9, as loaders of bigger engines do.
class SceneLoad {
 public:
  bool allowSceneActivation = true;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.f : 0.9f; }

 private:
  friend class Scene;
  bool done_ = false;
};

}  // namespace fl
