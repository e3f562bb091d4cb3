#pragma once

#include <vector>

#include "engine/core/lifetime.hpp"
#include "engine/ui/ui_button.hpp"

namespace fl {

// A button that tints every graphic beneath it (its own included, inactive ones too), not only its target
// graphic: a background, an icon and a label fade together to the colour of each state.
class MultiGraphicsButton : public UiButton {
 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  // Collected on the first state change; graphics destroyed since are skipped.
  std::vector<Handle<Graphic>> graphics_;
  bool collected_ = false;
};

}  // namespace fl
