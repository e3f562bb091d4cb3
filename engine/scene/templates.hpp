#pragma once

#include <functional>
#include <string>
#include <utility>

namespace fl {

class Object;
class Scene;
class Transform;

// Something that can build an object tree in a scene: a content template, or code.
// `Build` only creates objects and components and sets their fields; the scene awakes them afterwards.
class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  virtual Object& Build(Scene& scene, Transform* parent) const = 0;
};

// A template written as a function, for code-made objects and tests.
class FunctionTemplate final : public ObjectTemplate {
 public:
  using BuildFunction = std::function<Object&(Scene&, Transform*)>;
  explicit FunctionTemplate(BuildFunction build) : build_(std::move(build)) {}
  Object& Build(Scene& scene, Transform* parent) const override { return build_(scene, parent); }

 private:
  BuildFunction build_;
};

// The contents of a loadable scene (its objects and installers).
class SceneDescription {
 public:
  virtual ~SceneDescription() = default;
  virtual const std::string& Name() const = 0;
  virtual void Build(Scene& scene) const = 0;
};

// A scene description written as a function.
class FunctionSceneDescription final : public SceneDescription {
 public:
  FunctionSceneDescription(std::string name, std::function<void(Scene&)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const override { return name_; }
  void Build(Scene& scene) const override { build_(scene); }

 private:
  std::string name_;
  std::function<void(Scene&)> build_;
};

}  // namespace fl
