/*
 * Builds a kinematic rigid body per limb part and the joints between them from the humanoid's rest
 * pose, then moves control of the bones between the animation and those bodies. Build runs once,
 * on Start or on an earlier call that needs the bodies. While the character lives, LateUpdate
 * records where the parts are, and EnterDeath turns the last two records into starting velocities.
 * While it is dead, FollowBodies steers the bodies toward the animated pose with fading strength
 * and writes the bones from them. Animation and puppet write the same transforms, so written_
 * keeps the puppet's own output and TakeAnimatedLocals can tell new animation from it.
 */
#include "engine/ragdoll/ragdoll_puppet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/skeleton.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace fl {

namespace {

// The turn that takes the X axis onto `axis`.
glm::quat XOnto(const glm::vec3& axis) {
  const glm::vec3 to = glm::normalize(axis);
  const glm::vec3 x(1.f, 0.f, 0.f);
  const float cosine = glm::dot(x, to);
  // Near-parallel vectors have a cross product close to zero, which cannot be normalized into an
  // axis; within about 0.8 degrees no turn is used.
  if (cosine > 0.9999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  // For the opposite direction, a half turn about Y, which is perpendicular to X, takes X onto -X.
  if (cosine < -0.9999f) return glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f));
  return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(x, to)));
}

// The rotation vector (axis times radians) of a turn, by the shorter way.
glm::vec3 RotationVector(glm::quat turn) {
  // A quaternion and its negative are the same turn; w >= 0 picks the one of at most 180 degrees.
  // A 270 degree turn about Y (w = -0.707) becomes 90 degrees about -Y.
  if (turn.w < 0.f) turn = -turn;
  const glm::vec3 axis(turn.x, turn.y, turn.z);
  const float sine = glm::length(axis);
  // For tiny angles sin(half) is nearly half the angle, so doubling the vector part is enough and
  // avoids 0/0.
  if (sine < 1e-7f) return 2.f * axis;
  return axis * (2.f * std::atan2(sine, turn.w) / sine);
}

// Returns 0, 1 or 2 for X, Y or Z, ignoring sign; a tie goes to the earlier axis. (0.1, -0.4, 0)
// gives 1.
int LongestAxis(const glm::vec3& v) {
  const glm::vec3 a = glm::abs(v);
  return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// A zero duration counts as finished, so a kill time of 0 leaves no muscle strength and a fade
// time of 0 puts the bones on the bodies at once.
float Fraction(float elapsed, float duration) {
  return duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
}

}  // namespace

// Bodies and joints are made from the settings present when Build runs; later settings change only
// the kill, fade and resurrection times read afterwards.
void RagdollPuppet::SetSettings(std::shared_ptr<const RagdollSettings> settings) {
  settings_ = std::move(settings);
}

void RagdollPuppet::Start() {
  Build();
}

void RagdollPuppet::Build() {
  if (built_) return;
  // Set before the checks, so a failed build is not tried again; parts_ then stays empty and
  // LateUpdate does nothing.
  built_ = true;
  const std::string where = "ragdoll puppet on " + GetObject().Name();
  skeleton_ = GetComponent<Skeleton>();
  if (!skeleton_) {
    log::Error(where + ": no Skeleton on its object");
    return;
  }
  if (!settings_) {
    log::Error(where + ": no settings");
    return;
  }
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) bones_[i] = skeleton_->GetBoneTransform(HumanBone(i));

  // Parts, offsets and joints are measured on the rest pose, whatever the bones show now.
  const Pose current = ReadLocals();
  WriteLocals(skeleton_->RestPose());
  std::array<WorldPose, kHumanBoneCount> rest{};
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    if (bones_[i]) rest[i] = {bones_[i]->Position(), bones_[i]->Rotation()};
  }

  Scene& scene = GetScene();
  container_ = &scene.CreateObject("Ragdoll", &GetTransform());
  // Inactive until EnterDeath, which first places the bodies and then activates them together.
  container_->SetActive(false);
  // Seen and queried as the character is.
  container_->SetLayer(GetObject().Layer());
  // Bone index to index in parts_, -1 where the bone has no part; the joints below look up both
  // their ends here.
  std::array<int, kHumanBoneCount> partOf{};
  partOf.fill(-1);
  for (const RagdollBodySettings& body : settings_->bodies) {
    const std::string boneName(HumanBoneName(body.bone));
    Transform* bone = bones_[BoneIndex(body.bone)];
    Transform* end = body.end ? bones_[BoneIndex(*body.end)] : nullptr;
    // A bad part is dropped and the rest still built. Joints further down then attach to the next
    // part above.
    if (!bone || (body.end && !end)) {
      log::Error(where + ": the rig has no bone \"" +
                 std::string(HumanBoneName(bone ? *body.end : body.bone)) + "\" for the part at " + boneName);
      continue;
    }
    // In bone space. Without an end bone it is zero, so a capsule that names none fails the length
    // check below.
    const glm::vec3 toEnd = end ? bone->InverseTransformPoint(end->Position()) : glm::vec3(0.f);
    if (body.shape == RagdollShape::Capsule && glm::length(toEnd) < 1e-3f) {
      log::Error(where + ": the part at " + boneName + " has no length");
      continue;
    }
    const glm::vec3 center = body.center.value_or(0.5f * toEnd);
    Object& object = scene.CreateObject(boneName + " body", &container_->GetTransform());
    object.SetLayer(GetObject().Layer());
    object.GetTransform().SetPosition(bone->TransformPoint(center));
    object.GetTransform().SetRotation(bone->Rotation());
    switch (body.shape) {
      case RagdollShape::Capsule: {
        auto& capsule = object.AddComponent<physics::CapsuleCollider>();
        // The collider takes a whole axis, so the capsule lies along the bone-space axis nearest
        // to the end bone. Its height is at least one diameter: length 0.15 with radius 0.1 gives
        // 0.2.
        capsule.SetDirection(LongestAxis(toEnd));
        capsule.SetRadius(body.radius);
        capsule.SetHeight(std::max(glm::length(toEnd), 2.f * body.radius));
        break;
      }
      case RagdollShape::Box:
        object.AddComponent<physics::BoxCollider>().SetSize(body.size);
        break;
      case RagdollShape::Sphere:
        object.AddComponent<physics::SphereCollider>().SetRadius(body.radius);
        break;
    }
    auto& rigid = object.AddComponent<physics::RigidBody>();
    rigid.SetKinematic(true);
    rigid.SetMass(body.mass);
    rigid.SetLinearDrag(settings_->linearDrag);
    rigid.SetAngularDrag(settings_->angularDrag);
    rigid.SetSleepSpeeds(settings_->sleepSpeed, settings_->sleepAngularSpeed);
    // Taken before the push, so it is the new part's index. parts_ and bodies_ grow together,
    // which BoneOf relies on.
    partOf[BoneIndex(body.bone)] = static_cast<int>(parts_.size());
    parts_.push_back({body.bone, &rigid, center});
    bodies_.push_back(&rigid);
  }

  for (const RagdollJointSettings& settings : settings_->joints) {
    const int own = partOf[BoneIndex(settings.bone)];
    int connected = -1;
    // Climbs past bones without a part to the nearest one that has one.
    for (auto at = HumanBoneParent(settings.bone); at && connected < 0; at = HumanBoneParent(*at)) {
      connected = partOf[BoneIndex(*at)];
    }
    if (own < 0 || connected < 0) {
      log::Error(where + ": the joint at " + std::string(HumanBoneName(settings.bone)) + " has no two parts");
      continue;
    }
    const WorldPose& at = rest[BoneIndex(settings.bone)];
    // The joint frame sits at the bone's origin with its X axis along the configured axis. Both
    // bodies get this same world frame in their own space, so the two coincide at rest and the
    // limits count from there.
    const glm::quat frameRotation = at.rotation * XOnto(settings.axis);
    auto frameSeenFrom = [&](const Part& part) {
      const WorldPose& bone = rest[BoneIndex(part.bone)];
      // Reads the live transforms, so the bones must still be in the rest pose here.
      const glm::vec3 bodyPosition = bones_[BoneIndex(part.bone)]->TransformPoint(part.offset);
      const glm::quat inverse = glm::inverse(bone.rotation);
      return physics::JointFrame{inverse * (at.position - bodyPosition), inverse * frameRotation};
    };
    auto& joint = parts_[own].body->GetObject().AddComponent<physics::Joint>();
    joint.Connect(*parts_[connected].body, frameSeenFrom(parts_[own]), frameSeenFrom(parts_[connected]),
                  settings.limits);
    joints_.push_back(&joint);
  }
  // Undoes the temporary rest pose once the last measurement is taken.
  WriteLocals(current);
  previous_.assign(parts_.size(), WorldPose{});
  latest_.assign(parts_.size(), WorldPose{});
}

physics::RigidBody* RagdollPuppet::FirstBody() {
  Build();
  // The first part that was actually built; parts skipped by Build do not count.
  return bodies_.empty() ? nullptr : bodies_.front();
}

// Where the part's body belongs if it is fixed to its bone as the bone stands now.
RagdollPuppet::WorldPose RagdollPuppet::BodyTarget(const Part& part) const {
  const Transform& bone = *bones_[BoneIndex(part.bone)];
  return {bone.TransformPoint(part.offset), bone.Rotation()};
}

Pose RagdollPuppet::ReadLocals() const {
  Pose pose;
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    if (bones_[i]) pose.bones[i] = {bones_[i]->LocalRotation(), bones_[i]->LocalPosition()};
  }
  return pose;
}

void RagdollPuppet::WriteLocals(const Pose& pose) {
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    if (!bones_[i]) continue;
    if (bones_[i]->LocalRotation() != pose.bones[i].rotation)
      bones_[i]->SetLocalRotation(pose.bones[i].rotation);
    if (bones_[i]->LocalPosition() != pose.bones[i].position)
      bones_[i]->SetLocalPosition(pose.bones[i].position);
  }
}

// A bone value still as the puppet left it was not animated this frame: its last animated value stands.
void RagdollPuppet::TakeAnimatedLocals() {
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    if (!bones_[i]) continue;
    // Rotations and positions apart: a clip may turn a bone without moving it.
    const glm::quat& rotation = bones_[i]->LocalRotation();
    const glm::vec3& position = bones_[i]->LocalPosition();
    // Exact comparison works because written_ was read back from these same transforms. Without
    // valid output to compare with, whatever the bones show is taken as animated.
    if (!writtenValid_ || rotation != written_.bones[i].rotation) animated_.bones[i].rotation = rotation;
    if (!writtenValid_ || position != written_.bones[i].position) animated_.bones[i].position = position;
  }
}

void RagdollPuppet::Kill() {
  Build();
  if (!settings_) return;
  Kill(settings_->killTime, settings_->fadeTime);
}

void RagdollPuppet::Kill(float killTime, float fadeTime) {
  Build();
  killTime_ = std::max(killTime, 0.f);
  fadeTime_ = std::max(fadeTime, 0.f);
  if (mode_ == Mode::Dead) {
    if (!kinematicMode_) return;
    // The bodies go on from where they were held, and the clock restarts so that muscles and fade
    // run anew with the new times.
    kinematicMode_ = false;
    sinceKill_ = 0.f;
    for (physics::RigidBody* body : bodies_) body->SetKinematic(false);
    return;
  }
  EnterDeath(killTime_, fadeTime_);
}

void RagdollPuppet::EnterDeath(float killTime, float fadeTime) {
  if (resurrectLeft_ > 0.f) {
    // Cut short: the bones stand where the blend had them.
    resurrectLeft_ = 0.f;
    writtenValid_ = false;
  }
  TakeAnimatedLocals();
  frozen_ = ReadLocals();
  // A velocity needs two recorded frames and a nonzero time between them; otherwise the bodies
  // start at rest.
  const bool moving = historyFrames_ >= 2 && latestDeltaTime_ > 0.f;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    physics::RigidBody& body = *parts_[i].body;
    const WorldPose pose = BodyTarget(parts_[i]);
    body.SetKinematic(false);
    body.Teleport(pose.position, pose.rotation);
    // The animated motion goes on: the velocity the part had over the last frame.
    body.SetVelocity(moving ? (latest_[i].position - previous_[i].position) / latestDeltaTime_
                            : glm::vec3(0.f));
    body.SetAngularVelocity(
        moving ? RotationVector(latest_[i].rotation * glm::inverse(previous_[i].rotation)) / latestDeltaTime_
               : glm::vec3(0.f));
  }
  if (container_) container_->SetActive(true);
  mode_ = Mode::Dead;
  kinematicMode_ = false;
  sinceKill_ = 0.f;
  killTime_ = killTime;
  fadeTime_ = fadeTime;
  // The puppet has written nothing for this death yet, so the first FollowBodies takes all bone
  // values as animated.
  writtenValid_ = false;
}

void RagdollPuppet::Resurrect() {
  Build();
  if (mode_ != Mode::Dead) return;
  // Both reads must come before any bone is written: first the newest animated values, then the
  // pose the blend starts from.
  TakeAnimatedLocals();
  fallen_ = ReadLocals();
  if (container_) container_->SetActive(false);
  for (physics::RigidBody* body : bodies_) body->SetKinematic(true);
  mode_ = Mode::Animated;
  kinematicMode_ = false;
  // The records date from before the kill; a new kill must not take a velocity from them.
  historyFrames_ = 0;
  resurrectLeft_ = settings_ ? settings_->resurrectTime : 0.f;
  // Without a blend the animated pose is restored at once. With one, writtenValid_ is left alone
  // so that BlendBackToAnimation can still recognise bones the animation did not touch.
  if (resurrectLeft_ <= 0.f) {
    WriteLocals(animated_);
    writtenValid_ = false;
  }
}

// FollowBodies keeps running afterwards: the muscles are off, but the bones still go to the held
// bodies and the fade runs on.
void RagdollPuppet::SetKinematicMode() {
  if (mode_ != Mode::Dead || kinematicMode_) return;
  kinematicMode_ = true;
  for (physics::RigidBody* body : bodies_) body->SetKinematic(true);
}

void RagdollPuppet::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  Transform& transform = GetTransform();
  const glm::vec3 from = transform.Position();
  const glm::quat turn = glm::normalize(rotation) * glm::inverse(transform.Rotation());
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  // Carries a recorded pose rigidly along with the character. Both records move alike, so their
  // difference is only turned and a later kill sees no jump: with a move from x = 0 to x = 10, a
  // part at (0, 1, 0) goes to (10, 1, 0).
  auto moved = [&](WorldPose& pose) {
    pose.position = position + turn * (pose.position - from);
    pose.rotation = turn * pose.rotation;
  };
  for (WorldPose& pose : previous_) moved(pose);
  for (WorldPose& pose : latest_) moved(pose);
  if (mode_ != Mode::Dead) return;
  // The body objects hang under this transform and have moved with it; their new pose is handed to
  // the physics body. Velocities are read first and put back turned. A living puppet needs none of
  // this, as EnterDeath places its bodies.
  for (physics::RigidBody* body : bodies_) {
    const Transform& at = body->GetTransform();
    const glm::vec3 velocity = body->Velocity();
    const glm::vec3 angularVelocity = body->AngularVelocity();
    body->Teleport(at.Position(), at.Rotation());
    if (body->IsKinematic()) continue;
    body->SetVelocity(turn * velocity);
    body->SetAngularVelocity(turn * angularVelocity);
  }
}

void RagdollPuppet::LateUpdate() {
  if (!built_ || parts_.empty()) return;
  const float deltaTime = GetScene().GetClock().DeltaTime();
  if (mode_ == Mode::Dead) {
    FollowBodies(deltaTime);
    return;
  }
  // The blend goes first, so the history holds the pose actually shown and a kill during the blend
  // continues that motion.
  if (resurrectLeft_ > 0.f) BlendBackToAnimation(deltaTime);
  RecordHistory(deltaTime);
}

void RagdollPuppet::RecordHistory(float deltaTime) {
  // The old latest records become the previous ones, and the swapped-in storage is overwritten in
  // full.
  std::swap(previous_, latest_);
  for (std::size_t i = 0; i < parts_.size(); ++i) latest_[i] = BodyTarget(parts_[i]);
  latestDeltaTime_ = deltaTime;
  historyFrames_ = std::min(historyFrames_ + 1, 2);
}

void RagdollPuppet::FollowBodies(float deltaTime) {
  // Must come before any write below, while the bones still hold what the animation left.
  TakeAnimatedLocals();
  sinceKill_ += deltaTime;
  // With a kill time of 0.3 and a fade time of 0.1, 0.02 s after the kill the strength is 0.93 and
  // the weight 0.2; after 0.1 s the bones are fully on the bodies while the muscles still have
  // 0.67.
  const float strength = kinematicMode_ ? 0.f : 1.f - Fraction(sinceKill_, killTime_);
  const float weight = Fraction(sinceKill_, fadeTime_);
  std::array<WorldPose, kHumanBoneCount> animatedWorld{};
  if (strength > 0.f || weight < 1.f) {
    // The bones are put in the animated pose for a moment to read its world poses; they get their
    // final values at the end of this method.
    WriteLocals(animated_);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
      if (bones_[i]) animatedWorld[i] = {bones_[i]->Position(), bones_[i]->Rotation()};
    }
  }
  // Parents before children: the bone order of the rig.
  std::array<const Part*, kHumanBoneCount> partAt{};
  for (const Part& part : parts_) partAt[BoneIndex(part.bone)] = &part;
  // Muscles: while they last, each part turns toward its animated pose against the part it hangs from. They
  // hold the limbs, not the body's place, so pushes and pulls on the ragdoll act in full.
  if (strength > 0.f && deltaTime > 0.f) {
    for (const Part& part : parts_) {
      const Part* parent = nullptr;
      for (auto at = HumanBoneParent(part.bone); at && !parent; at = HumanBoneParent(*at)) {
        parent = partAt[BoneIndex(*at)];
      }
      // A part with none above it has nothing to be held against and moves freely.
      if (!parent) continue;
      physics::RigidBody& body = *part.body;
      const std::size_t bone = BoneIndex(part.bone);
      const std::size_t above = BoneIndex(parent->bone);
      // Bodies are built with their bone's rotation, so bone and body rotations can be mixed: the
      // animated turn relative to the upper part is applied to where that part's body really is.
      const glm::quat held = glm::inverse(animatedWorld[above].rotation) * animatedWorld[bone].rotation;
      const glm::quat target = parent->body->GetTransform().Rotation() * held;
      // The angular velocity that would close the whole gap in one frame: 0.1 rad over 0.02 s is 5
      // rad/s. The upper part's own spin is added below, and strength decides how far the body is
      // pulled to the sum.
      const glm::vec3 turn =
          RotationVector(target * glm::inverse(body.GetTransform().Rotation())) / deltaTime;
      body.SetAngularVelocity(
          glm::mix(body.AngularVelocity(), parent->body->AngularVelocity() + turn, strength));
    }
  }
  // World poses are set, so a parent must be done first; moving it later would carry its finished
  // children along.
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    Transform* bone = bones_[i];
    if (!bone) continue;
    if (const Part* part = partAt[i]) {
      const Transform& body = part->body->GetTransform();
      const glm::quat rotation = body.Rotation();
      // Undoes BodyTarget: the scaled, turned offset leads back from body to bone. An offset of
      // 0.2 up on an unturned body at height 1 puts the bone at 0.8.
      glm::vec3 position = body.Position() - rotation * (part->offset * bone->LossyScale());
      glm::quat blended = rotation;
      // At full weight animatedWorld may never have been filled, so it must not be read.
      if (weight < 1.f) {
        position = glm::mix(animatedWorld[i].position, position, weight);
        blended = glm::slerp(animatedWorld[i].rotation, rotation, weight);
      }
      bone->SetPosition(position);
      bone->SetRotation(blended);
    } else {
      // Bones without a body ride on their parent and ease locally from the animation into their
      // pose at the kill.
      const BonePose& still = frozen_.bones[i];
      const BonePose& moving = animated_.bones[i];
      bone->SetLocalRotation(weight < 1.f ? glm::slerp(moving.rotation, still.rotation, weight)
                                          : still.rotation);
      bone->SetLocalPosition(weight < 1.f ? glm::mix(moving.position, still.position, weight)
                                          : still.position);
    }
  }
  // Read back instead of kept from the calculation: world values pass through the parents, and
  // rounding would defeat the exact comparison in TakeAnimatedLocals.
  written_ = ReadLocals();
  writtenValid_ = true;
}

void RagdollPuppet::BlendBackToAnimation(float deltaTime) {
  TakeAnimatedLocals();
  resurrectLeft_ = std::max(resurrectLeft_ - deltaTime, 0.f);
  const float duration = settings_ ? settings_->resurrectTime : 0.f;
  Pose blended;
  // With a duration of 0.3, 0.1 s in leaves 0.2, so the pose is a third of the way to the
  // animation.
  BlendPoses(fallen_, animated_, 1.f - Fraction(resurrectLeft_, duration), blended);
  WriteLocals(blended);
  written_ = ReadLocals();
  // When the blend ends the bones belong to the animation again, and nothing is compared with old
  // output.
  writtenValid_ = resurrectLeft_ > 0.f;
}

}  // namespace fl
