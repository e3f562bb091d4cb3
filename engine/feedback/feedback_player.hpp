#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "engine/feedback/feedback_asset.hpp"
#include "engine/feedback/feedback_effects.hpp"
#include "engine/feedback/rest_values.hpp"
#include "engine/scene/component.hpp"

namespace fl {

// Plays feedbacks (content/feedbacks/) on the objects below its own: hit flashes, punches, shakes, label
// pops, fades. It plays one feedback at a time, on the scene's tweens (game time, or real time when the
// feedback says so); playing again starts over from rest, so punches and shakes never creep. An effect whose
// target is destroyed ends quietly.
class FeedbackPlayer : public Component {
 public:
  // What Play() plays; when empty, the first of `feedbacks`.
  assets::AssetRef<FeedbackAsset> feedback;
  // Further feedbacks, played by their asset names.
  std::vector<assets::AssetRef<FeedbackAsset>> feedbacks;

  // Logs an error when there is nothing to play.
  void Play();
  // The feedback of that asset name among `feedback` and `feedbacks`; false, with an error logged, when
  // there is none.
  bool Play(std::string_view name);
  // Ends every effect now. Punches, shakes, flashes and label pops go back to rest at once; fades and
  // switches stay where they got to.
  void Stop();
  // Some effect has not ended yet (waiting for its delay counts).
  bool IsPlaying() const;

 protected:
  void OnDestroy() override;

 private:
  void PlayFeedback(const assets::AssetRef<FeedbackAsset>& asset);
  // "Level/Player/Body" for messages.
  std::string ObjectPath() const;

  std::vector<RunningEffect> running_;
  RestValues rest_;
};

}  // namespace fl
