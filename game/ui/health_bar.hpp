#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

class CanvasGroup;
class PlayerController;
class RectTransform;
class UiImage;
class UiText;

// The bar over a character's head on the overlay canvas: the health as a fill with a trailing "soft" fill
// that catches up after a hit, and the number. It follows the head every frame, fades out and removes itself
// once its enemy is dead (or its character is gone); the player's bar lives on.
class HealthBar : public Component {
 public:
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeDuration = 0.5f;
  static constexpr const char* kDoubleInitialization = "Double initialization for healthbar.";

  // World offset above the head bone.
  glm::vec3 offset{0.f};
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  UiImage* image = nullptr;
  UiImage* softImage = nullptr;
  UiText* text = nullptr;
  float softProgressDelay = 0.f;
  float softProgressDuration = 0.f;

  // Binds the bar to its character and shows it full. A second call logs an error and rebinds.
  void Initialize(PlayerController& target);
  PlayerController* Target() const { return target_.Get(); }
  // True once the fade-out has started.
  bool TargetIsDead() const { return targetIsDead_; }

  // Shows `health` out of `startHealth`: the fill, the number (rounded up, never below 0) and the trailing
  // fill, which waits `softProgressDelay` only when the health went down.
  void SetHealth(float health, float startHealth);
  // Puts the bar's pivot where the world point appears through the main camera.
  void PlaceOver(const glm::vec3& world);
  // Fades the bar out after a short wait and removes it when the fade is done.
  void FadeOut();

  // The number shown for a health: its integer ceiling, 0 at or below 0.
  static std::string HealthText(float health);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnHealthChanged(const CharacterHealthChanged& message);
  bool TargetGoneOrDeadEnemy() const;
  void Remove();

  Handle<PlayerController> target_;
  RectTransform* parentRect_ = nullptr;
  TweenHandle lastTween_;
  bool targetIsDead_ = false;
  bool subscribed_ = false;
};

}  // namespace fl
