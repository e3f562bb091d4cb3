#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// Plays keyframed clips on game time, one at a time: their property tracks on the objects below the
// player's own (transform properties and the UI's anchored position, canvas group and graphic alpha). Each
// clip has a state: its time, speed and whether it plays. A clip that does not loop holds its last pose when
// it ends. Events the playback crosses are raised on `onClipEvent` and called by name on the components of
// the player's object (see DispatchClipEvent).
class ClipPlayer : public Component {
 public:
  struct State {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.f;
    float speed = 1.f;
    bool playing = false;
  };

  // Starts the default clip when the player is enabled.
  bool playAutomatically = false;
  // Raised with the event's name when playback crosses it.
  Event<const std::string&> onClipEvent;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  // Makes the clip the default one (what an empty name means), adding it when the player lacks it.
  void SetClip(std::shared_ptr<const AnimationClip> clip);
  std::vector<State>& States() { return states_; }
  // The named clip's state (the default clip's for an empty name); nullptr when there is none.
  State* FindState(std::string_view name);
  const State* FindState(std::string_view name) const;
  // The named clip's length in seconds (the default clip's for an empty name); 0 when there is none.
  float ClipLength(std::string_view name = {}) const;

  // Plays the named clip (the default one for an empty name) from where its time is, stopping the others,
  // and applies its pose at that time at once (so set-clip, play and sample is SetClip then Play). Returns
  // false when there is no such clip.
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
  void Advance(std::size_t index, float delta);
  void Apply(const State& state);

  std::vector<State> states_;
  std::size_t defaultClip_ = 0;
};

}  // namespace fl
