#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/animation_clip.hpp"

namespace fl {

// Plays keyframed clips on game time, one at a time. Each clip has a state: its time, speed and whether it
// plays. A clip that does not loop holds its last pose when it ends.
class ClipPlayer : public Component {
 public:
  struct State {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.f;
    float speed = 1.f;
    bool playing = false;
  };

  // Starts the first clip when the player is enabled.
  bool playAutomatically = false;
  // Raised with the event's name when playback crosses it.
  Event<const std::string&> onClipEvent;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  std::vector<State>& States() { return states_; }
  // nullptr when there is no clip of that name.
  State* FindState(std::string_view name);

  // Plays the named clip (the first one for an empty name) from where its time is, stopping the others.
  // Returns false when there is no such clip.
  bool Play(std::string_view name = {});
  // Sets every clip's time (or the named one's) back to 0.
  void Rewind(std::string_view name = {});
  void Stop();
  bool IsPlaying() const;
  // Applies the pose of every playing clip at its current time now.
  void Sample();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(const State& state);

  std::vector<State> states_;
};

}  // namespace fl
