#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.hpp"
#include "engine/time/ease.hpp"

namespace fl {

enum class FeedbackEffectType {
  ScalePunch,  // the local scale swings away from its rest value and back
  Flash,       // renderer materials and UI graphics tint toward a colour and back
  Shake,       // the local position shakes around its rest value
  Particles,   // particle systems play
  LabelPop,    // a text label shows a text, pops in scale, fades and hides
  Fade,        // a canvas group's alpha goes to a value
  Active,      // an object is switched on or off
};

// One effect of a feedback. `target` is a path of object names below the playing object ("" is the object
// itself); `delay` counts from the start of the feedback. Only the settings of the effect's type are read.
struct FeedbackEffect {
  FeedbackEffectType type = FeedbackEffectType::ScalePunch;
  std::string target;
  float delay = 0.f;
  float duration = 0.f;

  // scalePunch: the scale at rest plus `punch` at the swing's peak. Without a curve the scale swings
  // `vibrato` times, each swing smaller, and each swing below rest reaches `elasticity` (0..1) of the one
  // above; with a curve ([time 0..1, share of `punch`] keys, straight between them, ending at 0) it follows
  // the curve.
  glm::vec3 punch{0.2f};
  int vibrato = 10;
  float elasticity = 1.f;
  std::vector<glm::vec2> curve;

  // flash: tints toward `color` by its alpha at half time and back; with `withChildren` the renderers and
  // graphics below the target too. particles: plays the target's particle systems (and those below it).
  Color color = Color::White;
  bool withChildren = false;

  // shake: the largest offset per axis, turns per second, how far each turn strays (degrees, 0..180), and
  // whether it dies down.
  glm::vec3 strength{0.2f};
  float randomness = 90.f;
  bool fadeOut = true;

  // labelPop: the text shown (the label's own when empty), the scale factor it pops in from, and how far it
  // rises over its duration.
  std::string text;
  float scale = 1.5f;
  glm::vec3 rise{0.f};

  // fade: the canvas group's alpha at the end, along `ease`.
  float alpha = 0.f;
  EaseType ease = kDefaultEase;

  // active: what the target's own active flag becomes.
  bool active = true;
};

// A named sequence of small effects (content/feedbacks/<Name>.json), played by a FeedbackPlayer.
struct FeedbackAsset {
  std::vector<FeedbackEffect> effects;
  // Counts unscaled time, so it plays on through slow motion and pauses.
  bool realTime = false;
};

}  // namespace fl
