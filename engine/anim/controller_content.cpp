/*
 * Turns an animator controller file into an AnimatorController in two passes. The first reads the
 * fields through static field sets into text structs that still hold names. In the second,
 * ControllerBuilder replaces those names with indices: parameters are put in place first, then
 * each layer adds its states before it resolves its default state, blend trees and transitions,
 * because each lookup searches what is already built. A name that cannot be resolved is reported
 * to the reader with its path and building carries on, so one load can report several problems.
 */
#include "engine/anim/controller_content.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/state_behaviour.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::FieldSet;

// The controller as the file says it, names not yet resolved to indices: the fields are read first, then
// every name is looked up (states may be named before they are listed).
struct ConditionText {
  std::string parameter;
  // A condition left at If is accepted for a bool or trigger parameter, but ModeFits refuses it
  // for a float or int one.
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;
};

// Deriving from AnimatorTransition lets the plain fields be read straight into their final place.
// The builder copies the base part out and fills destination and conditions from the two members
// added here.
struct TransitionText : AnimatorTransition {
  std::string to;
  std::vector<ConditionText> conditionTexts;
};

// The motions already have their final type, so only the parameter name is left to resolve.
struct BlendTreeText {
  std::string parameter;
  std::vector<BlendMotion> motions;
};

struct StateText : AnimatorState {
  // Engaged only when the file has the key, which is how the clip-or-tree check and the builder
  // tell that a state has a blend tree.
  std::optional<BlendTreeText> blendTreeText;
  std::vector<TransitionText> transitionTexts;
};

struct LayerText : AnimatorLayer {
  // Absent and empty differ: without a list the layer keeps the mask AnimatorLayer starts with,
  // while an empty list clears every bone.
  std::optional<std::vector<std::string>> maskNames;
  // When empty, the layer keeps the defaultState index it starts with.
  std::string defaultStateName;
  std::vector<StateText> stateTexts;
  std::vector<TransitionText> anyStateTexts;
};

struct ControllerText {
  std::vector<AnimatorParameter> parameters;
  std::vector<LayerText> layers;
};

// One table serves both reading a mode and naming it in messages. A mode added here also needs a
// decision in ModeFits and in the wording of ModesOf.
const std::vector<std::pair<std::string_view, ConditionMode>> kModes = {
    {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

// Searches the table backwards, from value to name; a mode that is not listed gives an empty name.
std::string_view ModeName(ConditionMode mode) {
  for (const auto& [name, value] : kModes) {
    if (value == mode) return name;
  }
  return {};
}

// The modes a parameter of this type can be tested with, as content names them.
std::string_view ModesOf(AnimatorParameterType type) {
  // This wording must agree with ModeFits, since it is shown as the advice when ModeFits refuses a
  // mode.
  switch (type) {
    case AnimatorParameterType::Float:
      return "\"greater\" or \"less\"";
    case AnimatorParameterType::Int:
      return "\"greater\", \"less\", \"equals\" or \"notEqual\"";
    case AnimatorParameterType::Bool:
      return "\"if\" or \"ifNot\"";
    case AnimatorParameterType::Trigger:
      return "\"if\"";
  }
  return {};
}

bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
      // Written as an exclusion, so a new mode would be accepted for int parameters unless it is
      // ruled out here.
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case AnimatorParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If;
  }
  return false;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Builds one step of a problem path: "states" and 2 give "states[2]". With an empty path it gives
// just "[2]", which Duplicates uses for a position relative to its list.
std::string Indexed(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

// Each entry whose name an earlier entry has already taken.
template <class Owner, class E>
std::vector<typename FieldSet<Owner>::Broken> Duplicates(const std::vector<E>& entries, std::string_view list,
                                                         std::string_view what) {
  // For the names A, B, A the result is one entry at "[2].name" whose message points back to index
  // 0. The search stops at the first earlier match, so a name used three times gives two entries,
  // both pointing to its first use.
  std::vector<typename FieldSet<Owner>::Broken> broken;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name.empty()) continue;  // reported as missing
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (entries[earlier].name == entries[i].name) {
        broken.push_back({Indexed("", i) + ".name", "duplicate " + std::string(what) + " name " +
                                                        Quoted(entries[i].name) + " (first at " +
                                                        Indexed(list, earlier) + ")"});
        break;
      }
    }
  }
  return broken;
}

// Built on the first call and shared by later ones, as are the other static field sets below.
const FieldSet<AnimatorParameter>& ParameterFields() {
  static const FieldSet<AnimatorParameter> fields =
      FieldSet<AnimatorParameter>()
          .Required("name", &AnimatorParameter::name)
          .Enum("type", &AnimatorParameter::type,
                {{"float", AnimatorParameterType::Float},
                 {"int", AnimatorParameterType::Int},
                 {"bool", AnimatorParameterType::Bool},
                 {"trigger", AnimatorParameterType::Trigger}},
                true)
          .Custom("default",
                  [](AnimatorParameter& parameter, FieldReader& reader) {
                    // The type decides which default member is filled, so it must already be set
                    // when this runs; keep "type" ahead of "default". A trigger shares the bool
                    // default.
                    switch (parameter.type) {
                      case AnimatorParameterType::Float:
                        reader.Optional("default", parameter.defaultFloat);
                        break;
                      case AnimatorParameterType::Int:
                        reader.Optional("default", parameter.defaultInt);
                        break;
                      case AnimatorParameterType::Bool:
                      case AnimatorParameterType::Trigger:
                        reader.Optional("default", parameter.defaultBool);
                        break;
                    }
                  },
                  {});
  return fields;
}

const FieldSet<ConditionText>& ConditionFields() {
  static const FieldSet<ConditionText> fields = FieldSet<ConditionText>()
                                                    .Required("parameter", &ConditionText::parameter)
                                                    .Enum("mode", &ConditionText::mode, kModes)
                                                    .Optional("threshold", &ConditionText::threshold);
  return fields;
}

// Any-state transitions may also restart the state that plays; a state's own transitions may not name it.
FieldSet<TransitionText> TransitionFields(bool anyState) {
  // Returned by value because there are two variants; the two functions below each keep one in a
  // static, so neither is rebuilt for every list.
  FieldSet<TransitionText> fields;
  fields.Required("to", &TransitionText::to)
      .List("conditions", &TransitionText::conditionTexts, ConditionFields())
      .Custom("exitTime",
              [](TransitionText& transition, FieldReader& reader) {
                // The flag keeps an exit time of 0 distinct from having no exit time.
                if (reader.Optional("exitTime", transition.exitTime)) transition.hasExitTime = true;
              },
              {})
      .Optional("duration", &AnimatorTransition::duration)
      .Enum("durationUnit", &AnimatorTransition::fixedDuration, {{"seconds", true}, {"normalized", false}})
      .Optional("offset", &AnimatorTransition::offset)
      .Optional("interruptible", &AnimatorTransition::interruptible);
  if (anyState) fields.Optional("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  return fields;
}

const FieldSet<TransitionText>& StateTransitionFields() {
  static const FieldSet<TransitionText> fields = TransitionFields(false);
  return fields;
}

const FieldSet<TransitionText>& AnyStateTransitionFields() {
  static const FieldSet<TransitionText> fields = TransitionFields(true);
  return fields;
}

const FieldSet<BlendMotion>& BlendMotionFields() {
  static const FieldSet<BlendMotion> fields = FieldSet<BlendMotion>()
                                                  .Ref<AnimationClip>("clip", &BlendMotion::clip, true)
                                                  .Optional("threshold", &BlendMotion::threshold);
  return fields;
}

const FieldSet<BlendTreeText>& BlendTreeFields() {
  static const FieldSet<BlendTreeText> fields =
      FieldSet<BlendTreeText>()
          .Required("parameter", &BlendTreeText::parameter)
          .List("motions", &BlendTreeText::motions, BlendMotionFields(), true)
          .Check(
              "motions", [](const BlendTreeText& tree) { return !tree.motions.empty(); },
              "a blend tree needs at least one motion");
  return fields;
}

// Reads "behaviours": each entry names its type, whose own fields make the prototype.
void ReadBehaviours(StateText& state, FieldReader& reader) {
  // Kept for the callback, which receives a slot and a reader but not the entry's own JSON. It is
  // dereferenced only there, while an entry is being read.
  const json::Value* raw = reader.Raw("behaviours");
  reader.Optional("behaviours", state.behaviours, [&](StateBehaviourSlot& slot, FieldReader& fields) {
    // The entry's index is recovered from the slot's address: the third slot lies 2 past data(),
    // so it pairs with element 2 of the array. This holds only while the slot is an element of
    // state.behaviours itself, not a temporary added later.
    const json::Value& entry = (*raw)[static_cast<std::size_t>(&slot - state.behaviours.data())];
    // Without a type name there is nothing to look up, so the slot gets no prototype.
    if (!fields.Required("type", slot.typeName)) return;
    const StateBehaviourTypes::Type* type = StateBehaviourTypes::Game().Find(slot.typeName);
    if (!type) {
      // Lists the registered names in the message, so a misspelt type can be corrected from the
      // report alone.
      std::string known;
      for (const std::string_view name : StateBehaviourTypes::Game().Names())
        known += (known.empty() ? "" : ", ") + Quoted(name);
      fields.Problem("type", "unknown behaviour type " + Quoted(slot.typeName) +
                                 (known.empty() ? " (none registered)" : " (known: " + known + ")"));
      // The fields of a type nobody knows are not reported one by one.
      for (const auto& member : entry.items()) fields.MarkRead(member.key());
      return;
    }
    // The type reads its own fields from the same reader that supplied "type", so they sit beside
    // it in the entry rather than in a nested object.
    slot.prototype = type->read(fields);
  });
}

const FieldSet<StateText>& StateFields() {
  static const FieldSet<StateText> fields =
      FieldSet<StateText>()
          .Required("name", &AnimatorState::name)
          .Optional("tag", &AnimatorState::tag)
          .Optional("speed", &AnimatorState::speed)
          .Ref<AnimationClip>("clip", &AnimatorState::clip)
          .Custom("blendTree",
                  [](StateText& state, FieldReader& reader) {
                    // Without this return a state lacking the key would still get an engaged,
                    // empty tree, and the check below would then refuse every state that plays a
                    // clip.
                    if (!reader.Has("blendTree")) return;
                    BlendTreeText tree;
                    reader.Optional("blendTree", tree, [](BlendTreeText& out, FieldReader& fields) {
                      BlendTreeFields().Read(out, fields);
                    });
                    state.blendTreeText = std::move(tree);
                  },
                  {})
          .List("transitions", &StateText::transitionTexts, StateTransitionFields())
          .Custom("behaviours", ReadBehaviours, {})
          .Check(
              "blendTree", [](const StateText& state) { return !(state.clip && state.blendTreeText); },
              "a state plays a clip or a blend tree, not both");
  return fields;
}

const FieldSet<LayerText>& LayerFields() {
  static const FieldSet<LayerText> fields =
      FieldSet<LayerText>()
          .Required("name", &AnimatorLayer::name)
          .Optional("weight", &AnimatorLayer::weight)
          .Optional("mask", &LayerText::maskNames)
          .Optional("ikPass", &AnimatorLayer::ikPass)
          .Optional("defaultState", &LayerText::defaultStateName)
          .List("states", &LayerText::stateTexts, StateFields(), true)
          .Check(
              "states", [](const LayerText& layer) { return !layer.stateTexts.empty(); },
              "a layer needs at least one state")
          .CheckEach("states",
                     [](const LayerText& layer) {
                       // Names must be unique within a layer because FindState returns the first
                       // match: a second state of the same name could never be reached by name.
                       return Duplicates<LayerText>(layer.stateTexts, "states", "state");
                     })
          .List("anyState", &LayerText::anyStateTexts, AnyStateTransitionFields());
  return fields;
}

const FieldSet<ControllerText>& ControllerFields() {
  static const FieldSet<ControllerText> fields =
      FieldSet<ControllerText>()
          .List("parameters", &ControllerText::parameters, ParameterFields())
          .CheckEach("parameters",
                     [](const ControllerText& controller) {
                       // FindParameter also takes the first match, so a repeated parameter name
                       // would hide the later one from conditions and blend trees.
                       return Duplicates<ControllerText>(controller.parameters, "parameters", "parameter");
                     })
          .List("layers", &ControllerText::layers, LayerFields(), true);
  return fields;
}

// Resolves the names of one controller file into indices, reporting each name that names nothing.
class ControllerBuilder {
 public:
  // Holds references only, so the controller and the reader must outlive the builder.
  ControllerBuilder(AnimatorController& controller, FieldReader& fields)
      : controller_(controller), fields_(fields) {}

  // Consumes the text: parameters and blend motions are moved out of it, so it can be built from
  // only once.
  void Build(ControllerText& text) {
    // Must come before the layers, since FindParameter searches controller_.parameters and the
    // indices stored in conditions and blend trees refer to this list.
    controller_.parameters = std::move(text.parameters);
    for (AnimatorParameter& parameter : controller_.parameters) parameter.hash = AnimatorHash(parameter.name);
    // ProblemAt takes a whole path, so the builder extends this one step by step, ending in for
    // example "[0].states[2].transitions[1].to".
    const std::string layersPath = fields_.FieldPath("layers");
    for (std::size_t i = 0; i < text.layers.size(); ++i) {
      // Layers are appended, whereas the parameters are replaced, so the controller is expected to
      // arrive without layers.
      controller_.layers.push_back(BuildLayer(text.layers[i], Indexed(layersPath, i)));
    }
  }

 private:
  AnimatorLayer BuildLayer(LayerText& text, const std::string& path) {
    // Copies only the AnimatorLayer part, such as name and weight; the states and transitions
    // still held as text are built below.
    AnimatorLayer layer = static_cast<const AnimatorLayer&>(text);
    if (text.maskNames) {
      // A given list replaces the starting mask instead of adding to it. An unknown bone is
      // reported and skipped, and the rest still count.
      layer.mask.reset();
      for (std::size_t i = 0; i < text.maskNames->size(); ++i) {
        const std::string& name = (*text.maskNames)[i];
        if (const std::optional<HumanBone> bone = FindHumanBone(name)) {
          layer.mask.set(BoneIndex(*bone));
        } else {
          fields_.ProblemAt(Indexed(path + ".mask", i), "unknown bone " + Quoted(name));
        }
      }
    }
    // All states go in before any transition is resolved, because a transition may name a state
    // listed further down. Adding them in file order also keeps layer.states[i] matched to
    // text.stateTexts[i], which the later loop relies on.
    for (StateText& state : text.stateTexts) {
      AnimatorState& built = layer.states.emplace_back(static_cast<const AnimatorState&>(state));
      built.nameHash = AnimatorHash(built.name);
      // State "Run" in layer "Base" is hashed as "Base.Run", so equal state names in differently
      // named layers are hashed from different text.
      built.fullPathHash = AnimatorHash(layer.name + "." + built.name);
      // 0 stands for no tag, rather than the hash of an empty string.
      built.tagHash = built.tag.empty() ? 0 : AnimatorHash(built.tag);
    }
    if (!text.defaultStateName.empty()) {
      const int found = FindState(layer, text.defaultStateName);
      if (found >= 0) {
        layer.defaultState = found;
      } else {
        fields_.ProblemAt(path + ".defaultState", NoState(layer, text.defaultStateName));
      }
    }
    // The list of states no longer grows from here on, so the reference to each built state stays
    // valid while its transitions are added.
    for (std::size_t i = 0; i < text.stateTexts.size(); ++i) {
      const std::string statePath = Indexed(path + ".states", i);
      StateText& state = text.stateTexts[i];
      AnimatorState& built = layer.states[i];
      if (state.blendTreeText)
        built.blendTree = BuildBlendTree(*state.blendTreeText, statePath + ".blendTree");
      for (std::size_t t = 0; t < state.transitionTexts.size(); ++t) {
        built.transitions.push_back(
            BuildTransition(layer, state.transitionTexts[t], Indexed(statePath + ".transitions", t)));
      }
    }
    for (std::size_t t = 0; t < text.anyStateTexts.size(); ++t) {
      layer.anyStateTransitions.push_back(
          BuildTransition(layer, text.anyStateTexts[t], Indexed(path + ".anyState", t)));
    }
    return layer;
  }

  BlendTree BuildBlendTree(BlendTreeText& text, const std::string& path) {
    BlendTree tree;
    tree.motions = std::move(text.motions);
    // Puts the motions in ascending threshold order whatever the file's order. The sort is stable,
    // so thresholds 5, 0, 5 become 0, 5, 5 with the two fives still in file order.
    std::stable_sort(tree.motions.begin(), tree.motions.end(),
                     [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
    // An empty name is already reported as missing.
    if (text.parameter.empty()) return tree;
    const std::string parameterPath = path + ".parameter";
    tree.parameter = FindParameter(text.parameter, parameterPath);
    if (tree.parameter >= 0) {
      const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(tree.parameter)];
      // A parameter of the wrong type is reported, but its index is kept.
      if (parameter.type != AnimatorParameterType::Float) {
        fields_.ProblemAt(parameterPath, "a blend tree blends over a float parameter; " +
                                             Quoted(parameter.name) + " is of type " +
                                             std::string(ParameterTypeName(parameter.type)));
      }
    }
    // FindParameter has already reported a -1; turning it into 0 only keeps a negative index out
    // of the tree.
    tree.parameter = std::max(tree.parameter, 0);
    return tree;
  }

  AnimatorTransition BuildTransition(const AnimatorLayer& layer, TransitionText& text,
                                     const std::string& path) {
    // Takes over the fields that were read directly, such as duration and offset; destination and
    // conditions follow below.
    AnimatorTransition transition = static_cast<const AnimatorTransition&>(text);
    // An empty name is already reported as missing.
    if (!text.to.empty()) {
      const int destination = FindState(layer, text.to);
      if (destination < 0) fields_.ProblemAt(path + ".to", NoState(layer, text.to));
      // As with the blend tree parameter, a destination that was not found is reported and stored
      // as 0, not as -1.
      transition.destination = std::max(destination, 0);
    }
    for (std::size_t c = 0; c < text.conditionTexts.size(); ++c) {
      const ConditionText& condition = text.conditionTexts[c];
      const std::string conditionPath = Indexed(path + ".conditions", c);
      if (condition.parameter.empty()) continue;
      const int index = FindParameter(condition.parameter, conditionPath + ".parameter");
      // Unlike a missing destination, a condition without a known parameter is dropped instead of
      // being pointed at index 0.
      if (index < 0) continue;
      const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(index)];
      // Mode If on a float parameter, for example, is reported with the advice to use "greater" or
      // "less". The condition is still added afterwards, with the mode as read.
      if (!ModeFits(parameter.type, condition.mode)) {
        fields_.ProblemAt(conditionPath + ".mode",
                          "mode " + Quoted(ModeName(condition.mode)) + " does not test the " +
                              std::string(ParameterTypeName(parameter.type)) + " parameter " +
                              Quoted(parameter.name) + " (use " + std::string(ModesOf(parameter.type)) + ")");
      }
      transition.conditions.push_back({index, condition.mode, condition.threshold});
    }
    return transition;
  }

  // Gives the index of the first state with exactly this name, or -1. It reports nothing itself,
  // because its callers report at different paths, and it sees only states already added to the
  // layer.
  static int FindState(const AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  static std::string NoState(const AnimatorLayer& layer, const std::string& name) {
    return "no state " + Quoted(name) + " in layer " + Quoted(layer.name);
  }

  // The index of the named parameter; -1, reported at `path`, when there is none.
  int FindParameter(const std::string& name, const std::string& path) {
    // Searches the controller's list, not the text's, which has been moved from by the time this
    // runs.
    for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
      if (controller_.parameters[i].name == name) return static_cast<int>(i);
    }
    fields_.ProblemAt(path, "no parameter " + Quoted(name));
    return -1;
  }

  AnimatorController& controller_;
  FieldReader& fields_;
};

void ReadController(AnimatorController& controller, FieldReader& fields) {
  // The name comes from the file name without its last extension, not from a field: "hero.json"
  // gives "hero".
  controller.name = std::filesystem::path(fields.File()).stem().string();
  ControllerText text;
  ControllerFields().Read(text, fields);
  // Runs even when reading found problems, so unresolved names are reported in the same load. The
  // builder therefore has to cope with empty names and half-filled entries.
  ControllerBuilder(controller, fields).Build(text);
}

}  // namespace

// Hands ReadController to the registry as the reader for controller assets kept under
// kAnimatorsFolder.
void RegisterAnimatorContent(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<AnimatorController>(std::string(kAnimatorsFolder), ReadController);
}
}  // namespace fl
