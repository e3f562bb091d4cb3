/*
 * A component for the scene tests that turns its hooks into text, so that a test can compare the
 * order of calls across several objects with one expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fl::test {

// Writes every lifecycle call into a shared log as "<name>.<hook>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

  int configured = 0;
  // Holds what Start found in configured; -1 means that Start has not run.
  int configuredSeenInStart = -1;

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override {
    configuredSeenInStart = configured;
    Write("Start");
  }
  void FixedUpdate() override { Write("FixedUpdate"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* hook) { log_.push_back(name_ + "." + hook); }

  // Belongs to the caller and must outlive the scene, whose teardown still writes OnDisable and
  // OnDestroy.
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace fl::test
