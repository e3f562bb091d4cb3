/*
 * Maps a feedback asset to and from JSON. The asset has one field set and each effect type has its
 * own, built on the common fields. On reading, ReadEffect looks the type name up in a table and
 * hands the remaining fields to that type's set; on writing, WriteEffect goes through the same
 * set, so both directions share one list of fields. A new effect type needs an entry in the type
 * table, a case in FieldsOf, and any new field names in the list of known names.
 */
#include "engine/feedback/feedback_fields.hpp"

#include <array>
#include <string>
#include <utility>

namespace fl {
namespace {

using assets::FieldReader;
using assets::FieldSet;
using Broken = FieldSet<FeedbackEffect>::Broken;

// Used both ways: ReadEffect finds a type by its name, EffectTypeName a name by its type. The size
// is spelled out, so an extra entry does not compile until it is raised, while a size too large
// would leave an entry with an empty name.
constexpr std::array<std::pair<std::string_view, FeedbackEffectType>, 7> kEffectTypes = {{
    {"scalePunch", FeedbackEffectType::ScalePunch},
    {"flash", FeedbackEffectType::Flash},
    {"shake", FeedbackEffectType::Shake},
    {"particles", FeedbackEffectType::Particles},
    {"labelPop", FeedbackEffectType::LabelPop},
    {"fade", FeedbackEffectType::Fade},
    {"active", FeedbackEffectType::Active},
}};

// Every field some effect type reads.
constexpr std::array<std::string_view, 18> kEffectFieldNames = {
    "target",   "delay",      "duration", "punch", "vibrato", "elasticity", "curve", "color", "withChildren",
    "strength", "randomness", "fadeOut",  "text",  "scale",   "rise",       "alpha", "ease",  "active"};

// Zero passes. A NaN does not, because comparing it with 0 yields false.
bool NotNegative(float value) {
  return value >= 0.f;
}

// A path of object names: no empty name between, before or after the slashes.
bool IsObjectPath(const std::string& path) {
  // The empty path means the playing object itself. It has to return here, since front() and
  // back() need a non-empty string. "Body/Head" passes; "/Body", "Body/" and "Body//Head" do not.
  if (path.empty()) return true;
  return path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos;
}

// Fields every effect has.
FieldSet<FeedbackEffect> CommonFields() {
  // Builds a new set on each call, so every effect type can chain its own fields onto it without
  // touching another type's.
  return FieldSet<FeedbackEffect>()
      .Optional("target", &FeedbackEffect::target)
      .Check(
          "target", [](const FeedbackEffect& e) { return IsObjectPath(e.target); },
          "a target is object names joined by \"/\" below the playing object (\"\" for the object itself), "
          "with no empty name")
      .Optional("delay", &FeedbackEffect::delay)
      .Check(
          "delay", [](const FeedbackEffect& e) { return NotNegative(e.delay); }, "must not be negative")
      .Optional("duration", &FeedbackEffect::duration)
      .Check(
          "duration", [](const FeedbackEffect& e) { return NotNegative(e.duration); },
          "must not be negative");
}

// Collects every broken key instead of stopping at the first, each with its position, such as
// "[2]". The one early exit with a problem is a curve of a single key, reported against the curve
// as a whole. No keys at all is valid, as the curve is optional.
std::vector<Broken> BrokenCurve(const FeedbackEffect& effect) {
  const std::vector<glm::vec2>& keys = effect.curve;
  if (keys.empty()) return {};
  if (keys.size() < 2) return {{"", "a curve needs at least two [time, value] keys"}};
  std::vector<Broken> broken;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string where = "[" + std::to_string(i) + "]";
    if (keys[i].x < 0.f || keys[i].x > 1.f)
      broken.push_back({where, "a key's time is a share 0..1 of the duration"});
    // Equal times are allowed and make a step: with keys [0.5, 1] and [0.5, 0], KeyedShare gives 1
    // at 0.5 and starts from 0 just after it.
    if (i > 0 && keys[i].x < keys[i - 1].x) broken.push_back({where, "keys go in the order of their times"});
  }
  // The comparison is exact, so a last value of 0.001 is refused as well. With four keys the
  // problem is placed at "[3]".
  if (keys.back().y != 0.f) {
    broken.push_back(
        {"[" + std::to_string(keys.size() - 1) + "]", "a punch returns to rest: the last key's value is 0"});
  }
  return broken;
}

// The set is built once, on the first call, and then shared by reference; the other per-type
// functions work the same way.
const FieldSet<FeedbackEffect>& ScalePunchFields() {
  static const FieldSet<FeedbackEffect> fields =
      CommonFields()
          .Optional("punch", &FeedbackEffect::punch)
          .Optional("vibrato", &FeedbackEffect::vibrato)
          .Check(
              "vibrato", [](const FeedbackEffect& e) { return e.vibrato >= 1; },
              "a punch swings at least once")
          .Optional("elasticity", &FeedbackEffect::elasticity)
          .Check(
              "elasticity",
              [](const FeedbackEffect& e) { return e.elasticity >= 0.f && e.elasticity <= 1.f; },
              "is a share 0..1")
          .Optional("curve", &FeedbackEffect::curve)
          .CheckEach("curve", BrokenCurve);
  return fields;
}

// A flash must name its color. For withChildren, ReadEffect puts false in place before the fields
// are read.
const FieldSet<FeedbackEffect>& FlashFields() {
  static const FieldSet<FeedbackEffect> fields = CommonFields()
                                                     .Required("color", &FeedbackEffect::color)
                                                     .Optional("withChildren", &FeedbackEffect::withChildren);
  return fields;
}

// The vibrato member is shared with the punch but read differently: here it is a number of turns
// per second, there a number of swings over the whole punch. Both ends of the randomness range, 0
// and 180, are accepted.
const FieldSet<FeedbackEffect>& ShakeFields() {
  static const FieldSet<FeedbackEffect> fields =
      CommonFields()
          .Optional("strength", &FeedbackEffect::strength)
          .Optional("vibrato", &FeedbackEffect::vibrato)
          .Check(
              "vibrato", [](const FeedbackEffect& e) { return e.vibrato >= 1; },
              "a shake turns at least once a second")
          .Optional("randomness", &FeedbackEffect::randomness)
          .Check(
              "randomness",
              [](const FeedbackEffect& e) { return e.randomness >= 0.f && e.randomness <= 180.f; },
              "is an angle 0..180 degrees")
          .Optional("fadeOut", &FeedbackEffect::fadeOut);
  return fields;
}

// Adds only withChildren, which ReadEffect has set to true for this type before the fields are
// read.
const FieldSet<FeedbackEffect>& ParticlesFields() {
  static const FieldSet<FeedbackEffect> fields =
      CommonFields().Optional("withChildren", &FeedbackEffect::withChildren);
  return fields;
}

// Unlike delay and duration, scale must be strictly positive: 0 is refused.
const FieldSet<FeedbackEffect>& LabelPopFields() {
  static const FieldSet<FeedbackEffect> fields =
      CommonFields()
          .Optional("text", &FeedbackEffect::text)
          .Optional("scale", &FeedbackEffect::scale)
          .Check(
              "scale", [](const FeedbackEffect& e) { return e.scale > 0.f; }, "must be above 0")
          .Optional("rise", &FeedbackEffect::rise);
  return fields;
}

// Alpha is required and may be exactly 0 or 1. An ease can be written in a file only if it is
// listed here by name.
const FieldSet<FeedbackEffect>& FadeFields() {
  static const FieldSet<FeedbackEffect> fields =
      CommonFields()
          .Required("alpha", &FeedbackEffect::alpha)
          .Check(
              "alpha", [](const FeedbackEffect& e) { return e.alpha >= 0.f && e.alpha <= 1.f; }, "is 0..1")
          .Enum("ease", &FeedbackEffect::ease,
                {{"linear", EaseType::Linear},
                 {"outQuad", EaseType::OutQuad},
                 {"inCubic", EaseType::InCubic},
                 {"outCubic", EaseType::OutCubic},
                 {"inOutCubic", EaseType::InOutCubic},
                 {"outBack", EaseType::OutBack}},
                false);
  return fields;
}

const FieldSet<FeedbackEffect>& ActiveFields() {
  static const FieldSet<FeedbackEffect> fields = CommonFields().Required("active", &FeedbackEffect::active);
  return fields;
}

// Active leaves the switch and reaches the last return, so every path returns a set. A new type
// without a case would get Active's fields too; there is no default label, so a compiler that
// warns about unhandled enumerators can point it out.
const FieldSet<FeedbackEffect>& FieldsOf(FeedbackEffectType type) {
  switch (type) {
    case FeedbackEffectType::ScalePunch:
      return ScalePunchFields();
    case FeedbackEffectType::Flash:
      return FlashFields();
    case FeedbackEffectType::Shake:
      return ShakeFields();
    case FeedbackEffectType::Particles:
      return ParticlesFields();
    case FeedbackEffectType::LabelPop:
      return LabelPopFields();
    case FeedbackEffectType::Fade:
      return FadeFields();
    case FeedbackEffectType::Active:
      break;
  }
  return ActiveFields();
}

// Gives "scalePunch", "flash" and so on, quoted and in table order. The names are empty only on
// the first pass, so no comma leads the list.
std::string TypeNames() {
  std::string names;
  for (const auto& [name, type] : kEffectTypes)
    names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return names;
}

// The type is read first because it decides which other fields belong. If it is missing, nothing
// more of the effect is read.
void ReadEffect(FeedbackEffect& effect, FieldReader& fields) {
  std::string typeName;
  if (!fields.Required("type", typeName)) return;
  for (const auto& [name, type] : kEffectTypes) {
    if (name != typeName) continue;
    effect.type = type;
    // Particle systems play with those below them unless told otherwise, as they do in code.
    effect.withChildren = type == FeedbackEffectType::Particles;
    // Runs after the withChildren default is set, so a value given in the file wins over it.
    FieldsOf(type).Read(effect, fields);
    return;
  }
  fields.Problem("type", "unknown effect type \"" + typeName + "\" (the types are " + TypeNames() + ")");
  // The effect's other fields are not misspelt; which of them belong is unknown.
  for (const std::string_view name : kEffectFieldNames) fields.MarkRead(name);
}

// The type is added by hand because the field sets do not hold it. Only the fields of the effect's
// own type are written; whatever its other members contain is dropped.
json::Value WriteEffect(const FeedbackEffect& effect) {
  json::Value out = json::Value::object();
  out["type"] = std::string(EffectTypeName(effect.type));
  for (const auto& member : FieldsOf(effect.type).Write(effect).items()) out[member.key()] = member.value();
  return out;
}

}  // namespace

// The view points into the table's string literals, so it stays valid. A value outside the table
// gives "?", which ReadEffect would not accept as a type.
std::string_view EffectTypeName(FeedbackEffectType type) {
  for (const auto& [name, candidate] : kEffectTypes) {
    if (candidate == type) return name;
  }
  return "?";
}

// The effects need custom reading and writing because the fields of each one depend on its type.
// An empty list is refused by the check that follows.
const FieldSet<FeedbackAsset>& FeedbackFields() {
  static const FieldSet<FeedbackAsset> fields =
      FieldSet<FeedbackAsset>()
          .Custom(
              "effects",
              [](FeedbackAsset& asset, FieldReader& reader) {
                reader.Required("effects", asset.effects, ReadEffect);
              },
              [](const FeedbackAsset& asset) {
                // Starting from an array makes an asset without effects write an empty list.
                json::Value list = json::Value::array();
                for (const FeedbackEffect& effect : asset.effects) list.push_back(WriteEffect(effect));
                return list;
              })
          .Check(
              "effects", [](const FeedbackAsset& asset) { return !asset.effects.empty(); },
              "a feedback plays at least one effect")
          .Optional("realTime", &FeedbackAsset::realTime);
  return fields;
}

}  // namespace fl
