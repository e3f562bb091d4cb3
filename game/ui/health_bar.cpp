/*
 * Keeps a bar over one character's head and shows its health, plus ammo and reload time for the
 * player. Awake subscribes to the message bus and Initialize binds the target; this has to happen
 * before the first LateUpdate, which otherwise finds no target and starts the fade. Health
 * messages end in SetHealth, equip messages connect the weapon's events to ShowAmmo and
 * OnReloading, and LateUpdate moves the bar and counts down. Once the target is gone or is a dead
 * enemy, FadeOut leads to Remove, which destroys the object.
 */
#include "game/ui/health_bar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/number_format.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/core/game_level.hpp"
#include "game/merge/item_craft.hpp"
#include "game/ui/health_bar_feedback.hpp"

namespace fl {

namespace {

// Starts with the transform itself and climbs, so the nearest canvas wins when canvases are
// nested; null means none was found.
const Canvas* CanvasAbove(const Transform& transform) {
  for (const Transform* at = &transform; at; at = at->Parent()) {
    if (const auto* canvas = at->GetObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace

// Rounding up keeps a living character from showing 0: 0.2 gives "1" and 45.3 gives "46".
std::string HealthBar::HealthText(float health) {
  // Written as a negated test so that NaN also gives "0".
  if (!(health > 0.f)) return "0";
  // Health beyond an int would only ever be a content error; it shows as the largest number rather than
  // overflowing.
  const double ceiling = std::ceil(static_cast<double>(health));
  if (ceiling >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::to_string(std::numeric_limits<int>::max());
  return std::to_string(static_cast<int>(ceiling));
}

void HealthBar::Awake() {
  if (rect) {
    if (Transform* parent = rect->GetTransform().Parent())
      parentRect_ = parent->GetObject().GetComponent<RectTransform>();
  }
  HideAmmo();
  if (GameLevel* level = GameLevel::Instance()) {
    level->MessagesBus().Subscribe<CharacterHealthChanged>(this, &HealthBar::OnHealthChanged);
    subscribed_ = true;
    level->MessagesBus().Subscribe<GameMessages::PlayerEquipItemNotification>(this, &HealthBar::OnEquipItem);
    equipSubscribed_ = true;
  }
}

// A second call logs an error but still switches to the new target. Passing the start health twice
// shows a full bar for any positive start.
void HealthBar::Initialize(PlayerController& target) {
  if (target_) log::Error(kDoubleInitialization);
  target_ = &target;
  // One bar template serves every character, so its display learns here whose walking shows it.
  if (auto* feedback = GetComponent<HealthBarFeedback>()) feedback->isEnemy = target.IsEnemy();
  SetHealth(target.StartHealth(), target.StartHealth());
}

void HealthBar::OnHealthChanged(const CharacterHealthChanged& message) {
  PlayerController* target = target_.Get();
  if (target && message.Character == target) SetHealth(message.CurrentAmount, message.StartAmount);
}

// Runs after the animators, so the bar follows the head's pose of this frame.
void HealthBar::LateUpdate() {
  if (PlayerController* target = target_.Get()) {
    const Transform* head = target->Head();
    PlaceOver((head ? head->Position() : target->GetTransform().Position()) + offset);
  }
  // The fade starts once; a missing target would otherwise restart it every frame.
  if (!targetIsDead_ && TargetGoneOrDeadEnemy()) FadeOut();
  if (reloadingTimeText) {
    // reloadedTime_ is a clock time, not a duration: with 12 stored and the clock at 10 the text
    // shows 2, and once that time has passed max holds it at 0.
    const double secondsLeft = std::max(0.0, reloadedTime_ - GetScene().GetClock().Time());
    reloadingTimeText->SetText(FormatNumber(secondsLeft, "F0"));
  }
}

void HealthBar::OnDisable() {
  // A bar switched off in the middle of its fade is removed right away; the pending check avoids
  // destroying an object already on its way out.
  if (TargetGoneOrDeadEnemy() && !GetObject().DestroyPending()) Remove();
}

void HealthBar::OnDestroy() {
  ForgetWeapon();
  if (!equipSubscribed_) return;
  if (GameLevel* level = GameLevel::Instance())
    level->MessagesBus().UnSubscribe<GameMessages::PlayerEquipItemNotification>(this,
                                                                                &HealthBar::OnEquipItem);
  equipSubscribed_ = false;
}

void HealthBar::OnEquipItem(const GameMessages::PlayerEquipItemNotification& message) {
  const PlayerController* target = target_.Get();
  if (!target || target->IsEnemy()) return;
  // The old weapon is let go before the new one is taken, or its events would keep changing this
  // bar's ammo and reload time.
  ForgetWeapon();
  ItemWeapon* weapon = message.item ? message.item->GetComponent<ItemWeapon>() : nullptr;
  if (!weapon) {
    HideAmmo();
    return;
  }
  currentWeapon_ = weapon;
  // A gun taken back up while it still reloads announced its reload before this bar listened.
  reloadedTime_ = weapon->IsReloading() ? weapon->ReloadedTime() : 0.f;
  weapon->onAmmoChanged.Add(this, &HealthBar::ShowAmmo);
  weapon->onReloading.Add(this, &HealthBar::OnReloading);
  // A particle weapon shows its display from its first burst on, through its ammunition event.
  if (weapon->isGun) {
    ShowAmmo();
  } else {
    HideAmmo();
  }
}

void HealthBar::ForgetWeapon() {
  if (ItemWeapon* weapon = currentWeapon_.Get()) {
    weapon->onAmmoChanged.Remove(this, &HealthBar::ShowAmmo);
    weapon->onReloading.Remove(this, &HealthBar::OnReloading);
  }
  currentWeapon_.Reset();
}

void HealthBar::ShowAmmo() {
  const ItemWeapon* weapon = currentWeapon_.Get();
  if (!weapon) return;
  if (ammo) ammo->SetActive(true);
  // With 30 rounds and 12 used this shows 18; the reload icon appears once all 30 are used.
  if (ammoText) ammoText->SetText(std::to_string(weapon->BaseAmmoCount() - weapon->AmmoUsedCount()));
  if (reloadingIcon) reloadingIcon->SetActive(weapon->AmmoUsedCount() >= weapon->BaseAmmoCount());
}

void HealthBar::HideAmmo() {
  if (ammo) ammo->SetActive(false);
}

void HealthBar::OnReloading(float reloadedTime) {
  reloadedTime_ = reloadedTime;
}

// A dead player does not count, so the player's bar stays in place at zero health.
bool HealthBar::TargetGoneOrDeadEnemy() const {
  const PlayerController* target = target_.Get();
  return !target || (target->IsEnemy() && target->Health() <= 0.f);
}

void HealthBar::SetHealth(float health, float startHealth) {
  const float fill = startHealth > 0.f ? health / startHealth : 0.f;
  if (image) image->SetFillAmount(fill);
  if (text) text->SetText(HealthText(health));
  lastTween_.Kill();
  if (!softImage || !image) return;
  UiImage* soft = softImage;
  const float to = image->FillAmount();
  // The soft fill waits softProgressDelay after a loss, while a gain starts at once. Going from 90
  // to 30 of 120 drops image to 0.25 immediately, and a settled soft fill then moves from 0.75 to
  // 0.25.
  const bool wentDown = to < soft->FillAmount();
  lastTween_ = Tween::Float(
      *soft, [soft] { return soft->FillAmount(); }, [soft](float amount) { soft->SetFillAmount(amount); }, to,
      softProgressDuration);
  if (wentDown) lastTween_.SetDelay(softProgressDelay);
}

void HealthBar::PlaceOver(const glm::vec3& world) {
  if (!rect || !parentRect_) return;
  const Camera* camera = Camera::Main(GetScene());
  const Canvas* canvas = CanvasAbove(rect->GetTransform());
  if (!camera || !canvas) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  const glm::vec2 onCanvas = canvas->ScreenToCanvas(glm::vec2(screen));
  // From canvas units into the parent's own space, then to the offset of the bar's pivot from its anchors.
  const RectTransform::Placement parent = parentRect_->Place();
  const glm::vec2 local = (onCanvas - parent.space.origin) / parent.space.scale;
  const glm::vec2 parentMin = parent.rect.Position();
  const glm::vec2 parentSize = parent.rect.Size();
  // The anchors pick a point or span in the parent. With the parent's left edge at -200, a width
  // of 400, anchors 0 and 1 and pivot 0.5, the reference x is 0, so a local x of 50 gives an
  // anchoredPosition of 50.
  const glm::vec2 anchoredMin = parentMin + rect->anchorMin * parentSize;
  const glm::vec2 anchoredMax = parentMin + rect->anchorMax * parentSize;
  rect->anchoredPosition = local - (anchoredMin + (anchoredMax - anchoredMin) * rect->pivot);
}

void HealthBar::FadeOut() {
  targetIsDead_ = true;
  if (!group) {
    Remove();
    return;
  }
  CanvasGroup* fading = group;
  Tween::Float(
      *fading, [fading] { return fading->alpha; }, [fading](float alpha) { fading->alpha = alpha; }, 0.f,
      kFadeDuration)
      .SetDelay(kFadeDelay)
      .OnComplete([bar = Handle<HealthBar>(this)] {
        // The handle tests false if the bar was destroyed during the fade, and Remove is then
        // skipped.
        if (bar) bar->Remove();
      });
}

void HealthBar::Remove() {
  if (subscribed_) {
    if (GameLevel* level = GameLevel::Instance())
      level->MessagesBus().UnSubscribe<CharacterHealthChanged>(this, &HealthBar::OnHealthChanged);
    subscribed_ = false;
  }
  GetScene().Destroy(GetObject());
}

}  // namespace fl
