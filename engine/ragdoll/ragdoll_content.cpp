/*
 * Reads ragdoll settings and the puppet component from content files and checks them as it goes.
 * Bodies are read first, then joints, because a joint is valid only if its bone and some bone
 * above it have bodies. Mistakes are reported to the field reader instead of thrown, and reading
 * goes on, so one pass can show several problems. Bone names are resolved to the humanoid rig in
 * one shared helper.
 */
#include "engine/ragdoll/ragdoll_content.hpp"

#include <memory>
#include <string>

#include "engine/assets/field_reader.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/ragdoll/ragdoll_settings.hpp"

namespace fl {

namespace {

// True only when the field held a known bone. Otherwise the output keeps its old value, and an
// unknown name is reported even if the field is optional.
bool ReadBone(assets::FieldReader& reader, std::string_view field, HumanBone& out, bool required) {
  std::string name;
  if (!(required ? reader.Required(field, name) : reader.Optional(field, name))) return false;
  if (const auto bone = FindHumanBone(name)) {
    out = *bone;
    return true;
  }
  reader.Problem(field, "names no bone of the humanoid rig: \"" + name + "\"");
  return false;
}

void ReadBody(RagdollBodySettings& body, assets::FieldReader& reader) {
  ReadBone(reader, "bone", body.bone, true);
  HumanBone end = HumanBone::Hips;
  // Stored only on success, so an unset end means that it was left out or was wrong.
  if (ReadBone(reader, "end", end, false)) body.end = end;
  reader.Enum(
      "shape", body.shape,
      {{"capsule", RagdollShape::Capsule}, {"box", RagdollShape::Box}, {"sphere", RagdollShape::Sphere}},
      true);
  reader.Required("mass", body.mass);
  reader.Optional("radius", body.radius);
  reader.Optional("size", body.size);
  glm::vec3 center{0.f};
  if (reader.Optional("center", center)) body.center = center;
  // Written as a negated comparison so that NaN fails too; mass <= 0 would let it through. The
  // checks below do the same.
  if (!(body.mass > 0.f)) reader.Problem("mass", "must be more than 0");
  // With an unreadable shape the value is not what the author of the content asked for, so the
  // size checks would report misleading problems.
  if (reader.HasProblem("shape")) return;
  if (body.shape != RagdollShape::Box && !(body.radius > 0.f))
    reader.Problem("radius", "must be more than 0");
  if (body.shape == RagdollShape::Box && !(body.size.x > 0.f && body.size.y > 0.f && body.size.z > 0.f)) {
    reader.Problem("size", "every side must be more than 0");
  }
  // A misspelt end bone has already been reported; this speaks up only when the field is absent.
  if (body.shape == RagdollShape::Capsule && !body.end && !reader.HasProblem("end")) {
    reader.Problem("end", "a capsule needs the bone it ends at");
  }
  if (body.end && *body.end == body.bone) reader.Problem("end", "must be another bone than the part's own");
}

// Needs the bodies in settings to be complete, since it looks up both sides of the joint there.
void ReadJoint(RagdollJointSettings& joint, assets::FieldReader& reader, const RagdollSettings& settings) {
  if (ReadBone(reader, "bone", joint.bone, true)) {
    if (!settings.BodyAt(joint.bone)) {
      reader.Problem("bone", "\"" + std::string(HumanBoneName(joint.bone)) + "\" has no body");
    } else {
      bool parentFound = false;
      // Climbs the rig until a bone with a body turns up, so bones without one may lie in between.
      // Running out of parents, as at the root, leaves the joint with nothing to attach to.
      for (auto at = HumanBoneParent(joint.bone); at && !parentFound; at = HumanBoneParent(*at)) {
        parentFound = settings.BodyAt(*at) != nullptr;
      }
      if (!parentFound) reader.Problem("bone", "no bone above it has a body to join");
    }
  }
  physics::JointLimits& limits = joint.limits;
  reader.Enum("kind", limits.kind,
              {{"hinge", physics::JointKind::Hinge}, {"coneTwist", physics::JointKind::ConeTwist}}, true);
  reader.Optional("axis", joint.axis);
  if (!(glm::length(joint.axis) > 1e-4f)) reader.Problem("axis", "must not be zero");
  if (limits.kind == physics::JointKind::Hinge) {
    glm::vec2 range{0.f};
    if (reader.Required("limits", range)) {
      limits.lower = range.x;
      limits.upper = range.y;
      // Equal limits are accepted: (10, 10) passes, (20, 10) is reported.
      if (!(range.x <= range.y)) reader.Problem("limits", "the lower limit is above the upper one");
    }
  } else {
    reader.Required("sideSwing", limits.swingZ);
    reader.Required("frontSwing", limits.swingY);
    reader.Required("twist", limits.twist);
    for (const char* field : {"sideSwing", "frontSwing", "twist"}) {
      // A missing or malformed field already has its problem, so its range is not judged as well.
      if (reader.HasProblem(field)) continue;
      const float value = std::string_view(field) == "twist"       ? limits.twist
                          : std::string_view(field) == "sideSwing" ? limits.swingZ
                                                                   : limits.swingY;
      if (!(value >= 0.f && value <= 180.f)) reader.Problem(field, "must be from 0 to 180 degrees");
    }
  }
}

void ReadSettings(RagdollSettings& settings, assets::FieldReader& reader) {
  reader.Required("bodies", settings.bodies, ReadBody);
  for (std::size_t i = 0; i < settings.bodies.size(); ++i) {
    // Compares each body with the earlier ones only, so a pair is reported once, at the later
    // index: bodies 0 and 2 on one bone give "bodies[2].bone".
    for (std::size_t j = 0; j < i; ++j) {
      if (settings.bodies[j].bone != settings.bodies[i].bone) continue;
      reader.ProblemAt(
          reader.Path() + (reader.Path().empty() ? "" : ".") + "bodies[" + std::to_string(i) + "].bone",
          "a second body on \"" + std::string(HumanBoneName(settings.bodies[i].bone)) + "\"");
    }
  }
  reader.Optional("joints", settings.joints,
                  [&settings](RagdollJointSettings& joint, assets::FieldReader& fields) {
                    ReadJoint(joint, fields, settings);
                  });
  // A field that is absent, negative or NaN leaves the setting at the value it had before. The
  // name then selects the member to write, with sleepAngularSpeed as the last case, so a new name
  // in this list needs its own branch.
  for (const char* field : {"killTime", "fadeTime", "resurrectTime", "linearDrag", "angularDrag",
                            "sleepSpeed", "sleepAngularSpeed"}) {
    float value = 0.f;
    if (!reader.Optional(field, value)) continue;
    if (!(value >= 0.f)) {
      reader.Problem(field, "must be 0 or more");
      continue;
    }
    const std::string_view name(field);
    (name == "killTime"        ? settings.killTime
     : name == "fadeTime"      ? settings.fadeTime
     : name == "resurrectTime" ? settings.resurrectTime
     : name == "linearDrag"    ? settings.linearDrag
     : name == "angularDrag"   ? settings.angularDrag
     : name == "sleepSpeed"    ? settings.sleepSpeed
                               : settings.sleepAngularSpeed) = value;
  }
}

// The shared pointer is built from an empty one, so it points at the settings without counting
// references or deleting them. If the reference cannot be resolved, the puppet is left untouched.
void ReadPuppet(RagdollPuppet& puppet, assets::FieldReader& reader) {
  const RagdollSettings* settings = nullptr;
  if (!reader.Ref<RagdollSettings>("settings", settings, true) || !settings) return;
  // Content assets outlive every scene that uses them, so the puppet need not own them.
  puppet.SetSettings(
      std::shared_ptr<const RagdollSettings>(std::shared_ptr<const RagdollSettings>(), settings));
}

}  // namespace

// Returns the first match, or null if the bone has no body. The pointer leads into the bodies
// vector and goes stale when that vector is resized.
const RagdollBodySettings* RagdollSettings::BodyAt(HumanBone bone) const {
  for (const auto& body : bodies) {
    if (body.bone == bone) return &body;
  }
  return nullptr;
}

void RegisterRagdollContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<RagdollSettings>(std::string(kRagdollsFolder), ReadSettings);
  registry.RegisterComponent<RagdollPuppet>("RagdollPuppet", ReadPuppet);
}

}  // namespace fl
