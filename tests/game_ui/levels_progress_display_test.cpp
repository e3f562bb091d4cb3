/*
 * Checks the main menu's row of five level marks and the level label against the level index. Each
 * case hands its index to the scene fixture, so the menu starts from it, and the tests then read
 * back the mark sprites and the label text. A second set of tests publishes a new index on the bus
 * and expects the row to follow. The row repeats every five levels while the label keeps counting.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/sprite_progress_item.hpp"
#include "tests/game_ui/ui_scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

constexpr const char* kIndicators = "Ui Container/Safe Area/Main Menu/Level Indicators";
constexpr const char* kLabel = "Ui Container/Safe Area/Main Menu/Level Label";
constexpr int kPassed = 0, kCurrent = 1, kAhead = 2;

struct IndicatorCase {
  const char* name;
  int levelIndex;
  std::vector<int> states;
  const char* label;
};
void PrintTo(const IndicatorCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "levelIndex", c.levelIndex, "states", c.states, "label", c.label);
}

class LevelIndicatorTest : public UiScene, public ::testing::WithParamInterface<IndicatorCase> {
 protected:
  // GoogleTest sets the parameter before it creates the fixture, so GetParam already works in the
  // constructor.
  LevelIndicatorTest() : UiScene(GetParam().levelIndex) {}

  // The state each of the menu's five marks shows, read back from its sprite.
  std::vector<int> States() {
    std::vector<int> states;
    for (int mark = 1; mark <= 5; ++mark) {
      auto& item =
          ComponentAt<SpriteProgressItem>(std::string(kIndicators) + "/Mark " + std::to_string(mark));
      // A mark whose sprite is not in its own list stays at -1, which matches no expected state
      // and fails the comparison.
      int state = -1;
      for (std::size_t i = 0; i < item.sprites.size(); ++i) {
        if (item.image->GetSprite() == item.sprites[i]) state = static_cast<int>(i);
      }
      states.push_back(state);
    }
    return states;
  }
  std::string Label() { return ComponentAt<UiText>(kLabel).Text(); }
};

TEST_P(LevelIndicatorTest, TheMenuShowsTheStoredLevel) {
  EXPECT_EQ(States(), GetParam().states);
  EXPECT_EQ(Label(), GetParam().label);
}

TEST_P(LevelIndicatorTest, AChangedLevelIndexMovesTheMarks) {
  // No frame runs between the publish and the checks, so the display has to update within the
  // publish itself.
  Bus().Publish(GameMessages::LevelIndexChanged{GetParam().levelIndex + 1});
  // From index 4 the next one is 5, and 5 % 5 = 0: the first mark is current again and no mark is
  // passed.
  const int next = (GetParam().levelIndex + 1) % 5;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(States()[static_cast<std::size_t>(i)], i < next ? kPassed : i == next ? kCurrent : kAhead) << i;
  }
  // One is added for the change and one because the label counts from 1: index 7 moves to 8 and
  // reads as 9.
  EXPECT_EQ(Label(), std::to_string(GetParam().levelIndex + 2) + " 等级");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelIndicatorTest,
    ::testing::Values(
        IndicatorCase{"first", 0, {kCurrent, kAhead, kAhead, kAhead, kAhead}, "1 等级"},
        IndicatorCase{"lastOfTheRow", 4, {kPassed, kPassed, kPassed, kPassed, kCurrent}, "5 等级"},
        IndicatorCase{"theRowStartsOver", 5, {kCurrent, kAhead, kAhead, kAhead, kAhead}, "6 等级"},
        IndicatorCase{"wrapped", 7, {kPassed, kPassed, kCurrent, kAhead, kAhead}, "8 等级"}),
    ByName{});

// Damaged saves: the menu reads the nearest end of the index range.
using StoredIndexOutOfRange = LevelIndicatorTest;

TEST_P(StoredIndexOutOfRange, TheMenuShowsTheNearestLevel) {
  EXPECT_EQ(States(), GetParam().states);
  EXPECT_EQ(Label(), GetParam().label);
}

// The number of the largest index is one past the integer limit; it is shown, not wrapped around.
TEST_P(StoredIndexOutOfRange, TheLargestIndexShowsItsNumber) {
  Bus().Publish(GameMessages::LevelIndexChanged{std::numeric_limits<int>::max()});
  EXPECT_EQ(Label(), "2147483648 等级");
  // 2147483647 % 5 = 2, so the third mark is the current one.
  EXPECT_EQ(States()[2], kCurrent);
}

// The separate suite name keeps these indices away from AChangedLevelIndexMovesTheMarks, where
// adding 1 to the integer limit would overflow. A stored index at the limit is read as 2147483646:
// the label shows one more than that, and 2147483646 % 5 = 1 makes the second mark current.
INSTANTIATE_TEST_SUITE_P(
    Levels, StoredIndexOutOfRange,
    ::testing::Values(IndicatorCase{"negative", -5, {kCurrent, kAhead, kAhead, kAhead, kAhead}, "1 等级"},
                      IndicatorCase{"integerLimit",
                                    std::numeric_limits<int>::max(),
                                    {kPassed, kCurrent, kAhead, kAhead, kAhead},
                                    "2147483647 等级"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl::test
