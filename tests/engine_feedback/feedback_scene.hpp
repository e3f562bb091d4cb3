#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.hpp"
#include "engine/feedback/feedback_asset.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "engine/ui/canvas_group.hpp"

namespace fl::test {

// A player with one target of each kind below it: a body with a shared white material, a canvas group, a
// hidden text label and a particle system that waits to be played.
class FeedbackScene {
 public:
  FeedbackScene() {
    body.GetTransform().SetLocalScale(glm::vec3(1.f));
    renderer.SetSharedMaterial(sharedMaterial);
    label.SetText("0");
    labelObject.SetActive(false);
    sparks.settings.playOnAwake = false;
    sparks.settings.looping = true;
    player.feedback = assets::AssetRef<FeedbackAsset>("Test Feedback", &asset);
  }

  // Plays `effects` as the player's feedback.
  void Play(std::vector<FeedbackEffect> effects, bool realTime = false) {
    asset.effects = std::move(effects);
    asset.realTime = realTime;
    player.Play();
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  Scene scene;
  TimeSystems& time = TimeSystems::Attach(scene, std::make_unique<FakeWallClock>());
  Object& root = scene.CreateObject("Player");
  FeedbackPlayer& player = root.AddComponent<FeedbackPlayer>();
  Object& body = scene.CreateObject("Body", &root.GetTransform());
  std::shared_ptr<Material> sharedMaterial = Material::MakeToon(Color::White, "shared");
  MeshRenderer& renderer = body.AddComponent<MeshRenderer>();
  Object& panel = scene.CreateObject("Panel", &root.GetTransform());
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Object& labelObject = scene.CreateObject("Label", &panel.GetTransform());
  TextLabel& label = labelObject.AddComponent<TextLabel>();
  Object& sparksObject = scene.CreateObject("Sparks", &body.GetTransform());
  ParticleSystem& sparks = sparksObject.AddComponent<ParticleSystem>();
  FeedbackAsset asset;
};

// An effect of `type` on `target` with a delay and a duration; the rest as the type's defaults.
inline FeedbackEffect Effect(FeedbackEffectType type, std::string target, float duration, float delay = 0.f) {
  FeedbackEffect effect;
  effect.type = type;
  effect.target = std::move(target);
  effect.duration = duration;
  effect.delay = delay;
  effect.withChildren = type == FeedbackEffectType::Particles;
  return effect;
}

}  // namespace fl::test
