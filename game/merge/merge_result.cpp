#include "game/merge/merge_result.hpp"

#include "engine/core/random.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene.hpp"
#include "game/merge/receipt_object.hpp"

namespace fl {

void MergeResult::SetResult(const ReceiptObject& result) {
  Show(result.badResult ? badResult : goodResult);
}

void MergeResult::SetResultGood() {
  Show(goodResult);
}

void MergeResult::Show(const std::vector<std::string>& phrases) {
  // The phrase is only a look, so it comes from the engine's generator, not the level's.
  if (text && !phrases.empty())
    text->SetText(
        phrases[static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(phrases.size())))]);
  GetScene().Destroy(GetObject(), lifeTime);
}

}  // namespace fl
