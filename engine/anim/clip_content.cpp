/*
 * Reads animation clips from content and registers them as an asset kind. The clip's length and
 * interpolation are read first, because the bone, track, parameter, event and root motion readers
 * check and shape their keys by them. Key lists pass through one shared routine that checks and
 * sorts them before they become curves or bone keys. Mistakes are reported through the field
 * reader with the path of the field, and reading goes on, so one load can show several problems.
 */
#include "engine/anim/clip_content.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/clip_events.hpp"
#include "engine/anim/human_bone.hpp"
#include "engine/core/math.hpp"

namespace fl {

using assets::FieldReader;

namespace {

// Stream formatting drops trailing zeros: 1.5 reads "1.5", where std::to_string would give
// "1.500000".
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The quoted, comma-separated list of bone names for the error message about an unknown bone.
std::string BoneNames() {
  std::string names;
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    names += i == 0 ? "\"" : ", \"";
    names += HumanBoneName(static_cast<HumanBone>(i));
    names += '"';
  }
  return names;
}

// Whether a time lies in the clip; with an unusable length only finiteness is checked, so one bad length
// does not flag every key as well.
bool CheckTime(FieldReader& fields, const std::string& fieldPath, float time, float length,
               const char* what) {
  // Tested first because NaN compares false with everything and would slip through the range test
  // below.
  if (!std::isfinite(time)) {
    fields.ProblemAt(fieldPath, std::string(what) + " time is not a finite number");
    return false;
  }
  // Both ends belong to the clip: in a clip of 2 s, keys at 0 and 2 are accepted.
  if (length > 0.f && (time < 0.f || time > length)) {
    fields.ProblemAt(fieldPath, std::string(what) + " time " + Number(time) + " is outside the clip (0 to " +
                                    Number(length) + " s)");
    return false;
  }
  return true;
}

// Keys [time, values...] of the field `name` (vec2 or vec4 rows), checked and sorted by time. False when
// absent or unusable (problems reported).
template <class Row>
bool ReadKeyRows(FieldReader& fields, std::string_view name, float length, std::vector<Row>& rows,
                 bool required = false) {
  if (!(required ? fields.Required(name, rows) : fields.Optional(name, rows))) return false;
  if (rows.empty()) {
    fields.Problem(name, "needs at least one key");
    return false;
  }
  // All keys are checked before giving up, so each bad one is reported.
  bool ok = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string path = fields.FieldPath(name) + "[" + std::to_string(i) + "]";
    if (!CheckTime(fields, path, rows[i].x, length, "key")) ok = false;
  }
  // Sorted only when all times are finite, as NaN would break the ordering the sort needs. Keys
  // with the same time keep their order from the content.
  if (ok) std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.x < b.x; });
  return ok;
}

// Each row is a time followed by three Euler angles, stored as a quaternion. If the keys are
// absent or bad, `out` stays as it was.
void ReadRotationKeys(FieldReader& fields, std::string_view name, float length,
                      std::vector<RotationKey>& out) {
  std::vector<glm::vec4> rows;
  if (!ReadKeyRows(fields, name, length, rows)) return;
  out.clear();
  for (const glm::vec4& row : rows) out.push_back({row.x, math::FromEuler({row.y, row.z, row.w})});
  // Runs last, on the complete list in time order.
  PrepareRotationKeys(out);
}

void ReadPositionKeys(FieldReader& fields, std::string_view name, float length,
                      std::vector<PositionKey>& out) {
  std::vector<glm::vec4> rows;
  if (!ReadKeyRows(fields, name, length, rows)) return;
  out.clear();
  for (const glm::vec4& row : rows) out.push_back({row.x, {row.y, row.z, row.w}});
}

// A curve through [time, value] keys: eased in and out at each key (smooth), or straight between them.
bool ReadCurve(FieldReader& fields, std::string_view name, float length, KeyInterpolation interpolation,
               Curve& out, bool required = false) {
  std::vector<glm::vec2> rows;
  if (!ReadKeyRows(fields, name, length, rows, required)) return false;
  std::vector<Keyframe> frames;
  // Zero tangents make the curve level at each key, which is the smooth form; the linear case
  // replaces them below.
  for (const glm::vec2& row : rows) frames.push_back({row.x, row.y, 0.f, 0.f});
  if (interpolation == KeyInterpolation::Linear) {
    const auto slope = [&frames](std::size_t a, std::size_t b) {
      const float span = frames[b].time - frames[a].time;
      // Two keys at the same time would divide by zero, so their slope is taken as 0.
      return span > 0.f ? (frames[b].value - frames[a].value) / span : 0.f;
    };
    // Each side of a key gets the slope of the segment it touches: keys (0, 1) and (2, 5) both get
    // 2 on the side between them. The outer sides of the first and last key stay 0.
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (i > 0) frames[i].inTangent = slope(i - 1, i);
      if (i + 1 < frames.size()) frames[i].outTangent = slope(i, i + 1);
    }
  }
  out = Curve(std::move(frames));
  return true;
}

// The bone names are the keys of the object, so the raw value is walked to find them while the
// nested reader does the checked reading. An unknown bone is reported and skipped, and the others
// are still read.
void ReadBones(AnimationClip& clip, FieldReader& fields) {
  const json::Value* bones = fields.Raw("bones");
  if (!bones) return;
  fields.Optional("bones", clip, [bones](AnimationClip& target, FieldReader& boneFields) {
    for (const auto& member : bones->items()) {
      const std::string& name = member.key();
      const std::optional<HumanBone> bone = FindHumanBone(name);
      if (!bone) {
        boneFields.MarkRead(name);
        boneFields.Problem(name, "unknown bone; humanoid bones are " + BoneNames());
        continue;
      }
      BoneTrack track;
      track.bone = *bone;
      const float length = target.length;
      boneFields.Optional(name, track, [length](BoneTrack& keyed, FieldReader& keyFields) {
        // Asks whether the fields are present, not whether they could be read, so faulty keys do
        // not also bring the complaint that keys are missing.
        const bool hasKeys = keyFields.Has("rotation") || keyFields.Has("position");
        ReadRotationKeys(keyFields, "rotation", length, keyed.rotation);
        ReadPositionKeys(keyFields, "position", length, keyed.position);
        if (!hasKeys) keyFields.ProblemAt(keyFields.Path(), "needs \"rotation\" or \"position\" keys");
      });
      // A bone whose keys were all rejected is left out, so a stored track has at least one usable
      // key list.
      if (!track.rotation.empty() || !track.position.empty()) target.bones.push_back(std::move(track));
    }
  });
}

void ReadTrack(PropertyTrack& track, FieldReader& fields, float length, KeyInterpolation interpolation) {
  fields.Optional("path", track.path);
  fields.Enum("property", track.property,
              {{"localPosition.x", ClipProperty::LocalPositionX},
               {"localPosition.y", ClipProperty::LocalPositionY},
               {"localPosition.z", ClipProperty::LocalPositionZ},
               {"localEuler.x", ClipProperty::LocalEulerX},
               {"localEuler.y", ClipProperty::LocalEulerY},
               {"localEuler.z", ClipProperty::LocalEulerZ},
               {"localScale", ClipProperty::LocalScale},
               {"localScale.x", ClipProperty::LocalScaleX},
               {"localScale.y", ClipProperty::LocalScaleY},
               {"localScale.z", ClipProperty::LocalScaleZ},
               {"anchoredPosition.x", ClipProperty::AnchoredPositionX},
               {"anchoredPosition.y", ClipProperty::AnchoredPositionY},
               {"groupAlpha", ClipProperty::GroupAlpha},
               {"graphicAlpha", ClipProperty::GraphicAlpha}});
  // The keys are required: a track without them is reported, while the path may be left out.
  ReadCurve(fields, "keys", length, interpolation, track.curve, true);
}

// Each member name is a parameter name and its value a list of keys. A curve that cannot be read
// is dropped, and the remaining ones are kept.
void ReadParameters(AnimationClip& clip, FieldReader& fields) {
  const json::Value* parameters = fields.Raw("parameters");
  if (!parameters) return;
  fields.Optional("parameters", clip, [parameters](AnimationClip& target, FieldReader& curveFields) {
    for (const auto& member : parameters->items()) {
      ParameterCurve parameter{member.key(), {}};
      if (ReadCurve(curveFields, member.key(), target.length, target.interpolation, parameter.curve))
        target.parameters.push_back(std::move(parameter));
    }
  });
}

// Reads the events and puts them in time order. The name is compared with the known events, so a
// misspelled one is reported at load and does not just go unanswered during play.
void ReadEvents(AnimationClip& clip, FieldReader& fields) {
  const float length = clip.length;
  fields.Optional("events", clip.events, [length](ClipEvent& event, FieldReader& eventFields) {
    if (eventFields.Required("time", event.time))
      CheckTime(eventFields, eventFields.FieldPath("time"), event.time, length, "event");
    if (eventFields.Required("name", event.name) && !IsKnownClipEvent(event.name))
      eventFields.Problem("name", "unknown event \"" + event.name + "\": no component answers it");
  });
  // Stable, so events at the same time keep their order from the content.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace

// Fills a clip from its content file. Length and interpolation must come before the keyed parts,
// which use both.
void ReadAnimationClip(AnimationClip& clip, FieldReader& fields) {
  // The name is the file name without folder and extension: "clips/walk.json" becomes "walk".
  clip.name = std::filesystem::path(fields.File()).stem().string();
  if (!fields.Required("length", clip.length)) {
    clip.length = 0.f;  // unusable: key times are then only checked for being numbers
  } else if (!(clip.length > 0.f && std::isfinite(clip.length))) {
    fields.Problem("length", "must be above 0 seconds, found " + Number(clip.length));
    // Zero switches off the range checks, so a bad length is reported once and not again for every
    // key.
    clip.length = 0.f;
  }
  fields.Optional("loop", clip.loop);
  fields.Enum("interpolation", clip.interpolation,
              {{"smooth", KeyInterpolation::Smooth}, {"linear", KeyInterpolation::Linear}}, false);
  ReadBones(clip, fields);
  const float length = clip.length;
  const KeyInterpolation interpolation = clip.interpolation;
  fields.Optional("tracks", clip.tracks,
                  [length, interpolation](PropertyTrack& track, FieldReader& trackFields) {
                    ReadTrack(track, trackFields, length, interpolation);
                  });
  ReadParameters(clip, fields);
  ReadEvents(clip, fields);
  // Root motion uses the same key readers as the bones; either part may be absent.
  fields.Optional("rootMotion", clip.rootMotion, [length](RootMotion& motion, FieldReader& motionFields) {
    ReadPositionKeys(motionFields, "position", length, motion.position);
    ReadRotationKeys(motionFields, "rotation", length, motion.rotation);
  });
}

// Must run before clips are loaded, since it ties the kind "clips" to the reader above.
void RegisterAnimationContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<AnimationClip>("clips", ReadAnimationClip);
}

}  // namespace fl
