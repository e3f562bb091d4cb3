#pragma once

#include <cstddef>
#include <optional>

#include "engine/input/input.hpp"
#include "engine/input/input_recording.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

// Attaches the input state to a scene: at the start of every frame it applies the queued events (or, when
// replaying, the recorded events of that frame), and can record what each frame saw.
class InputSystem {
 public:
  explicit InputSystem(Scene& scene);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem();

  // The input of the scene, which every component reaches through Scene::Systems().
  static Input& Of(Scene& scene) { return scene.Systems().Resolve<Input>(); }

  Input& State() { return input_; }

  // Live events (from the window); ignored while replaying.
  void Queue(const InputEvent& event);

  void StartRecording(InputRecording header);
  // The recording so far, its frame count set to the frames run.
  InputRecording FinishRecording();

  void StartReplay(InputRecording recording);
  bool Replaying() const { return replay_.has_value(); }
  // True once every recorded frame has run.
  bool ReplayFinished() const;

 private:
  void BeginFrame();

  Scene& scene_;
  Input input_;
  int hook_ = 0;
  std::optional<InputRecording> recording_;
  std::optional<InputRecording> replay_;
  std::size_t replayNext_ = 0;
};

}  // namespace fl
