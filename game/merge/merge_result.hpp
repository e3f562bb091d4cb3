#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace fl {

class ReceiptObject;
class TextLabel;

// The floating phrase over a merge; it removes itself after `lifeTime` seconds.
class MergeResult : public Component {
 public:
  TextLabel* text = nullptr;
  std::vector<std::string> goodResult;
  std::vector<std::string> badResult;
  float lifeTime = 2.f;

  // A bad phrase for a bad-result recipe, else a good one.
  void SetResult(const ReceiptObject& result);
  // A good phrase (a level-up merge has no recipe).
  void SetResultGood();

 private:
  void Show(const std::vector<std::string>& phrases);
};

}  // namespace fl
