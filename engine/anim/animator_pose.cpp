// What the playing clips give each step: events, the bone pose, parameter curves, root motion, and the IK
// pass.
#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/anim/clip_events.hpp"
#include "engine/anim/clip_sampling.hpp"
#include "engine/anim/ik.hpp"
#include "engine/anim/property_tracks.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// The three joints of one limb from root to tip, in the order the two-bone solver takes them.
struct Chain {
  HumanBone upper;
  HumanBone lower;
  HumanBone end;
};

// By IkGoal.
constexpr Chain kChains[] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
};

}  // namespace

void Animator::CollectContributions() {
  contributions_.clear();
  for (int layer = 0; layer < LayerCount(); ++layer) {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const float layerWeight =
        layer == 0 ? 1.f : math::Clamp01(controller_->layers[static_cast<std::size_t>(layer)].weight);
    const float destination = DestinationWeight(run);
    // A frozen source is a stored pose with no running time, so it gives no events, curves or root
    // motion.
    if (!run.sourceFrozen) AddContributions(layer, run.source, layerWeight * (1.f - destination));
    AddContributions(layer, run.destination, layerWeight * destination);
  }
}

void Animator::AddContributions(int layer, const PlayingState& playing, float weight) {
  if (!playing.Playing() || weight <= 0.f) return;
  Motion motions[2];
  const int count = Motions(layer, playing.state, motions);
  for (int i = 0; i < count; ++i) {
    // The state's share is split between the motions of its blend tree; a tree at 0.75 and 0.25
    // splits a share of 0.4 into 0.3 and 0.1.
    const float share = weight * motions[i].weight;
    const AnimationClip* clip = clips_[static_cast<std::size_t>(motions[i].binding)].clip;
    if (share <= 0.f || !clip) continue;
    // Blend-tree motions keep in step by normalized time.
    contributions_.push_back({layer, motions[i].binding, share, playing.previousNormalizedTime * clip->length,
                              playing.normalizedTime * clip->length});
  }
}

// An event is raised whatever its clip's share, as long as that is above zero, so both sides of a
// cross-fade can raise theirs.
void Animator::RaiseEvents() {
  events_.clear();
  for (const Contribution& contribution : contributions_) {
    // A state that has just started, stands still or runs backwards crosses no events.
    if (contribution.to <= contribution.from) continue;
    const AnimationClip& clip = *clips_[static_cast<std::size_t>(contribution.binding)].clip;
    if (clip.events.empty()) continue;
    ForEachCrossedEvent(clip, contribution.from, contribution.to,
                        [this](const ClipEvent& event) { events_.push_back(&event); });
  }
  // Raised once all are known: a handler may change parameters or ask for states.
  for (const ClipEvent* event : events_) DispatchClipEvent(GetObject(), event->name);
}

// Samples one state into `out`, which ends up as the rest pose if no motion has a clip. `scratch`
// is overwritten when a second motion is blended in, so it must be a different pose from `out`.
void Animator::SampleState(int layer, const PlayingState& playing, Pose& out, Pose& scratch) const {
  const Pose& rest = Rest();
  Motion motions[2];
  const int count = Motions(layer, playing.state, motions);
  bool sampled = false;
  for (int i = 0; i < count; ++i) {
    // A value exactly on a middle threshold gives weights 0 and 1; the first motion is then
    // skipped and the second is sampled straight into `out`.
    if (motions[i].weight <= 0.f) continue;
    const AnimationClip* clip = clips_[static_cast<std::size_t>(motions[i].binding)].clip;
    if (!clip) continue;
    const float time = ClipTime(*clip, playing.normalizedTime * clip->length);
    if (!sampled) {
      SampleBones(*clip, time, rest, out);
      sampled = true;
    } else {
      SampleBones(*clip, time, rest, scratch);
      // The two weights add up to 1, so blending from the first motion by the second's weight
      // gives the right mix: for 0.3 and 0.7, `out` moves 0.7 of the way.
      BlendPoses(out, scratch, motions[i].weight, out);
    }
  }
  if (!sampled) out = rest;
}

// Produces the layer's own pose, before layer weight and mask. It uses `destination_` and
// `scratch_` as working space, so `out` must be neither of them. FreezeSource passes the layer's
// frozen pose as `out`, which makes it both input and result when a frozen blend is frozen again.
void Animator::SampleLayer(int layer, Pose& out) {
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  if (run.sourceFrozen) {
    out = run.frozenPose;
  } else if (run.source.Playing()) {
    SampleState(layer, run.source, out, scratch_);
  } else {
    out = Rest();
  }
  const float weight = DestinationWeight(run);
  if (weight <= 0.f) return;
  SampleState(layer, run.destination, destination_, scratch_);
  BlendPoses(out, destination_, weight, out);
}

void Animator::WritePose() {
  const Skeleton* skeleton = FindSkeleton();
  if (!skeleton || layers_.empty()) return;
  // The first layer fills the whole pose, with neither its weight nor its mask applied; it is the
  // base the others are laid over.
  SampleLayer(0, pose_);
  for (int layer = 1; layer < LayerCount(); ++layer) {
    const AnimatorLayer& definition = controller_->layers[static_cast<std::size_t>(layer)];
    const float weight = math::Clamp01(definition.weight);
    if (weight <= 0.f) continue;
    SampleLayer(layer, layerPose_);
    // Layers are laid on in order, so on bones they share a later layer covers an earlier one by
    // its weight: at weight 1 nothing of the earlier pose remains there.
    BlendPoses(pose_, layerPose_, weight, definition.mask, pose_);
  }
  skeleton->ApplyPose(pose_);
}

// Sets each animated property to the weighted mean of the clips that drive it. Shares of 0.25 and
// 0.5 with values 2 and 8 give 4.5 / 0.75 = 6, so a property that one clip alone drives gets that
// clip's full value even in the middle of a fade.
void Animator::ApplyPropertyTracks() {
  if (propertySlots_.empty()) return;
  for (PropertySlot& slot : propertySlots_) {
    slot.weight = 0.f;
    slot.sum = 0.f;
  }
  for (const Contribution& contribution : contributions_) {
    const ClipBinding& binding = clips_[static_cast<std::size_t>(contribution.binding)];
    const AnimationClip& clip = *binding.clip;
    const float time = ClipTime(clip, contribution.to);
    for (std::size_t i = 0; i < binding.trackSlots.size(); ++i) {
      // A negative slot marks a track that is bound to no property slot.
      if (binding.trackSlots[i] < 0) continue;
      PropertySlot& slot = propertySlots_[static_cast<std::size_t>(binding.trackSlots[i])];
      slot.weight += contribution.weight;
      slot.sum += contribution.weight * clip.tracks[i].curve.Evaluate(time);
    }
  }
  for (PropertySlot& slot : propertySlots_) {
    // A property that no clip drives in this step keeps its last value.
    if (slot.weight <= 0.f) continue;
    Object* target = slot.target.Get();
    // The target is searched for on first use and then held by handle; it is searched for again if
    // the handle comes back empty. A failed search sets `missing`, which stops both further
    // searches and repeated log lines.
    if (!target && !slot.missing) {
      Transform* found = FindTrackTarget(GetTransform(), slot.path);
      slot.missing = found == nullptr;
      if (found) {
        target = &found->GetObject();
        slot.target = Handle<Object>(target);
      } else {
        log::Debug(
            Format("Animator on {0}: no object \"{1}\" for a property track", GetObject().Name(), slot.path));
      }
    }
    if (target) SetTransformProperty(target->GetTransform(), slot.property, slot.sum / slot.weight);
  }
}

// Writes the weighted mean of the clips' parameter curves into the parameters, in the same way as
// the property tracks. The sums are indexed like `parameters_` and must be as long.
void Animator::ApplyParameterCurves() {
  if (!hasParameterCurves_) return;
  std::fill(curveWeights_.begin(), curveWeights_.end(), 0.f);
  std::fill(curveSums_.begin(), curveSums_.end(), 0.f);
  bool any = false;
  for (const Contribution& contribution : contributions_) {
    const ClipBinding& binding = clips_[static_cast<std::size_t>(contribution.binding)];
    const AnimationClip& clip = *binding.clip;
    const float time = ClipTime(clip, contribution.to);
    for (std::size_t i = 0; i < binding.curveParameters.size(); ++i) {
      const int parameter = binding.curveParameters[i];
      if (parameter < 0) continue;
      curveWeights_[static_cast<std::size_t>(parameter)] += contribution.weight;
      curveSums_[static_cast<std::size_t>(parameter)] +=
          contribution.weight * clip.parameters[i].curve.Evaluate(time);
      any = true;
    }
  }
  if (!any) return;
  for (std::size_t p = 0; p < parameters_.size(); ++p) {
    // Parameters without a curve in this step keep their value; a driven one loses whatever was
    // set before.
    if (curveWeights_[p] > 0.f) parameters_[p].number = curveSums_[p] / curveWeights_[p];
  }
}

// Moves the object by the mixed root motion of the first layer's clips, or hands that motion to
// the listener instead.
void Animator::ApplyRootMotion() {
  glm::vec3 position(0.f);
  // The clips' rotations mixed as a weighted sum of quaternions on identity's side, then normalized.
  glm::quat rotation(0.f, 0.f, 0.f, 0.f);
  float weight = 0.f;
  for (const Contribution& contribution : contributions_) {
    if (contribution.layer != 0) continue;
    const AnimationClip& clip = *clips_[static_cast<std::size_t>(contribution.binding)].clip;
    if (clip.rootMotion.Empty()) continue;
    glm::vec3 deltaPosition;
    glm::quat deltaRotation;
    RootMotionDelta(clip, contribution.from, contribution.to, deltaPosition, deltaRotation);
    // q and -q are the same rotation, but with opposite signs they would cancel out in the sum.
    if (deltaRotation.w < 0.f) deltaRotation = -deltaRotation;
    position += contribution.weight * deltaPosition;
    rotation = rotation + contribution.weight * deltaRotation;
    weight += contribution.weight;
  }
  const bool moved = weight > 0.f;
  // The share no clip with root motion covers stays still.
  rotation.w += std::max(0.f, 1.f - weight);
  // The added identity share also keeps the length above zero when no clip has root motion: the
  // sum is then (1, 0, 0, 0), which normalizes without a division by zero.
  rotation = glm::normalize(rotation);
  Transform& transform = GetTransform();
  // Clip motion is relative to the object, so it is turned by the object's rotation as it was
  // before this step's turn.
  const glm::vec3 worldPosition = transform.Rotation() * position;
  // A listener takes over the movement entirely: it is called even when nothing moved or
  // `applyRootMotion` is off, and the transform is left to it.
  if (!onAnimatorMove.Empty()) {
    onAnimatorMove.Invoke(worldPosition, rotation);
    return;
  }
  if (!applyRootMotion || !moved) return;
  transform.SetPosition(transform.Position() + worldPosition);
  transform.SetRotation(transform.Rotation() * rotation);
}

// The callbacks run before the solving, so goals and look-at values set in them take effect in the
// same step. If no layer has its IK pass on, nothing is solved, whatever weights are set.
void Animator::RunIkPass() {
  bool any = false;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    if (!controller_->layers[static_cast<std::size_t>(layer)].ikPass) continue;
    any = true;
    onAnimatorIK.Invoke(layer);
  }
  const Skeleton* skeleton = any ? FindSkeleton() : nullptr;
  if (!skeleton) return;
  // The look-at first: turning the chest carries the arms, whose goals are met afterwards.
  if (lookAtWeight_ > 0.f) {
    Transform* chest = skeleton->GetBoneTransform(HumanBone::Chest);
    Transform* head = skeleton->GetBoneTransform(HumanBone::Head);
    if (chest && lookAtBodyWeight_ > 0.f) LookAt(*chest, lookAtPosition_, lookAtWeight_ * lookAtBodyWeight_);
    if (head && lookAtHeadWeight_ > 0.f) LookAt(*head, lookAtPosition_, lookAtWeight_ * lookAtHeadWeight_);
  }
  // Goals and `kChains` share their index, so `goals_` must not have more entries than the table.
  for (std::size_t goal = 0; goal < goals_.size(); ++goal) {
    if (goals_[goal].weight <= 0.f) continue;
    Transform* upper = skeleton->GetBoneTransform(kChains[goal].upper);
    Transform* lower = skeleton->GetBoneTransform(kChains[goal].lower);
    const Transform* end = skeleton->GetBoneTransform(kChains[goal].end);
    if (upper && lower && end)
      SolveTwoBoneIk(*upper, *lower, *end, goals_[goal].position, goals_[goal].weight);
  }
}

}  // namespace fl
