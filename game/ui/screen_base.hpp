#pragma once

#include "engine/scene/component.hpp"
#include "engine/time/tween_runner.hpp"

namespace fl {

class CanvasGroup;

// A full-screen panel of the UI. Show and Hide switch it at once for a duration <= 0, and otherwise fade its
// canvas group (after `delay` seconds when that is above 0); a fade-out deactivates the panel at its end.
class ScreenBase : public Component {
 public:
  // Taken from the same object when left empty.
  CanvasGroup* screenGroup = nullptr;

  bool IsShowed() const { return isShowed_; }

  virtual void Init() {}
  virtual void Show(float duration, float delay);
  virtual void Hide(float duration, float delay);

 protected:
  CanvasGroup* Group();
  bool isShowed_ = false;

 private:
  TweenHandle fade_;
};

}  // namespace fl
