/*
 * Plays one feedback at a time on objects below the player's own. Both Play methods choose an
 * asset and pass it to PlayFeedback, which stops what is running, starts each effect on its target
 * and keeps the started ones in running_. Stop, IsPlaying and OnDestroy work on that list, while
 * rest_ is kept from one play to the next.
 */
#include "engine/feedback/feedback_player.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/feedback/feedback_fields.hpp"
#include "engine/feedback/object_path.hpp"
#include "engine/scene/object.hpp"

namespace fl {

void FeedbackPlayer::Play() {
  if (feedback) {
    PlayFeedback(feedback);
  } else if (!feedbacks.empty() && feedbacks.front()) {
    PlayFeedback(feedbacks.front());
  } else {
    log::Error("FeedbackPlayer on \"" + ObjectPath() + "\" has no feedback to play");
  }
}

// When names repeat, `feedback` wins over the list, and the earlier entry in the list over later
// ones.
bool FeedbackPlayer::Play(std::string_view name) {
  if (feedback && feedback.Name() == name) {
    PlayFeedback(feedback);
    return true;
  }
  for (const assets::AssetRef<FeedbackAsset>& candidate : feedbacks) {
    if (candidate && candidate.Name() == name) {
      PlayFeedback(candidate);
      return true;
    }
  }
  log::Error("FeedbackPlayer on \"" + ObjectPath() + "\" has no feedback \"" + std::string(name) + "\"");
  return false;
}

void FeedbackPlayer::Stop() {
  // The member list is emptied before any settle runs, so a callback that reached this player
  // again could not change the vector being walked.
  std::vector<RunningEffect> running = std::move(running_);
  running_.clear();
  for (RunningEffect& effect : running) {
    // An effect that has already ended is not settled again.
    if (!effect.tween.IsActive()) continue;
    effect.tween.Kill();
    if (effect.settle) effect.settle();
  }
}

bool FeedbackPlayer::IsPlaying() const {
  for (const RunningEffect& effect : running_) {
    if (effect.tween.IsActive()) return true;
  }
  return false;
}

void FeedbackPlayer::OnDestroy() {
  // Its targets go with it, unless only the player itself is removed: then its effects stop where they are.
  for (RunningEffect& effect : running_) effect.tween.Kill();
  running_.clear();
}

void FeedbackPlayer::PlayFeedback(const assets::AssetRef<FeedbackAsset>& asset) {
  Stop();
  rest_.ForgetDead();
  const TimeKind timeKind = asset->realTime ? TimeKind::Real : TimeKind::Game;
  for (std::size_t i = 0; i < asset->effects.size(); ++i) {
    const FeedbackEffect& effect = asset->effects[i];
    std::string problem;
    // A missing target or a failed start skips only this effect, with a warning; the others still
    // play.
    Object* target = FindBelow(GetObject(), effect.target);
    std::optional<RunningEffect> started;
    if (!target) {
      problem = "is not below it";
    } else {
      started = StartEffect(effect, *target, timeKind, rest_, problem);
    }
    if (started) {
      running_.push_back(std::move(*started));
    } else {
      log::Warning("FeedbackPlayer on \"" + ObjectPath() + "\": feedback \"" + asset.Name() + "\" effects[" +
                   std::to_string(i) + "] (" + std::string(EffectTypeName(effect.type)) + ") skipped: " +
                   (effect.target.empty() ? std::string("its own object") : "\"" + effect.target + "\"") +
                   " " + problem);
    }
  }
}

std::string FeedbackPlayer::ObjectPath() const {
  std::string path;
  for (const Transform* at = &GetTransform(); at; at = at->Parent()) {
    path = at->GetObject().Name() + (path.empty() ? "" : "/") + path;
  }
  return path;
}

}  // namespace fl
