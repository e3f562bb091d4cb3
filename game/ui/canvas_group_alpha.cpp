/*
 * Derives input handling from alpha on each update, so values set elsewhere for interactable or
 * blocksRaycasts are overwritten.
 */
#include "game/ui/canvas_group_alpha.hpp"

#include "engine/ui/canvas_group.hpp"

namespace fl {

void CanvasGroupAlpha::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void CanvasGroupAlpha::Update() {
  if (!canvasGroup) return;
  const bool visible = canvasGroup->alpha > kVisibleAlpha;
  canvasGroup->interactable = visible;
  canvasGroup->blocksRaycasts = visible;
}

}  // namespace fl
