#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/lifetime.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fight_messages.hpp"

namespace fl {

class CanvasGroup;
class ItemWeapon;
class Object;
class PlayerController;
class RectTransform;
class UiImage;
class UiText;

// The bar over a character's head on the overlay canvas: the health as a fill with a trailing "soft" fill
// that catches up after a hit, and the number. It follows the head every frame, fades out and removes itself
// once its enemy is dead (or its character is gone); the player's bar lives on. The player's bar also shows
// the shots left in the equipped gun's magazine and, once it is empty, the seconds until it is reloaded.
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
  // The ammunition display, hidden until a gun is equipped (or a particle weapon first fires).
  Object* ammo = nullptr;
  // Shots left in the magazine.
  UiText* ammoText = nullptr;
  // Shown while the magazine is empty.
  Object* reloadingIcon = nullptr;
  // Seconds until the weapon is reloaded.
  UiText* reloadingTimeText = nullptr;

  // Binds the bar to its character and shows it full. A second call logs an error and rebinds.
  void Initialize(PlayerController& target);
  PlayerController* Target() const { return target_.Get(); }
  // True once the fade-out has started.
  bool TargetIsDead() const { return targetIsDead_; }
  // The player's equipped weapon the ammunition display follows.
  ItemWeapon* CurrentWeapon() const { return currentWeapon_.Get(); }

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
  void OnDestroy() override;

 private:
  void OnHealthChanged(const CharacterHealthChanged& message);
  void OnEquipItem(const GameMessages::PlayerEquipItemNotification& message);
  void ForgetWeapon();
  void ShowAmmo();
  void HideAmmo();
  void OnReloading(float reloadedTime);
  bool TargetGoneOrDeadEnemy() const;
  void Remove();

  Handle<PlayerController> target_;
  RectTransform* parentRect_ = nullptr;
  TweenHandle lastTween_;
  bool targetIsDead_ = false;
  bool subscribed_ = false;
  bool equipSubscribed_ = false;
  Handle<ItemWeapon> currentWeapon_;
  // Game time at which the weapon is reloaded.
  float reloadedTime_ = 0.f;
};

}  // namespace fl
