/*
 * Runs damages through DamageInfo::Setup and compares the label's text and the reported width. The
 * fixture puts the DamageInfo and the TextLabel it writes to on one object, in a fresh scene for
 * each case. The two character widths differ, so the width returned shows which of them was
 * chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/merge/damage_info.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

// What a damage label shows for a damage, and how wide the tile takes it to be (single 0.1, double 0.2).
struct LabelCase {
  const char* name;
  float damage;
  const char* text;
  float width;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "damage", c.damage, "text", c.text, "width", c.width);
}

class DamageInfoTest : public ::testing::TestWithParam<LabelCase> {
 protected:
  DamageInfoTest() {
    Object& object = scene_.CreateObject("Damage");
    info_ = &object.AddComponent<DamageInfo>();
    // The label has to be assigned before Setup, which writes the text to it.
    info_->textLabel = &object.AddComponent<TextLabel>();
    info_->singleCharWidth = 0.1f;
    info_->doubleCharWidth = 0.2f;
  }

  Scene scene_;
  DamageInfo* info_ = nullptr;
};

TEST_P(DamageInfoTest, ShowsTheDamageWithoutDecimalsAndTakesItsWidthFromItsLength) {
  info_->Setup(GetParam().damage);
  EXPECT_EQ(info_->textLabel->Text(), GetParam().text);
  EXPECT_FLOAT_EQ(info_->GetWidth(), GetParam().width);
}

// The width follows the rounded text and not the damage itself: 9.5 is below ten but shows as
// "10", two characters, and so takes 0.2.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamageInfoTest,
    ::testing::Values(LabelCase{"rounds up", 7.6f, "8", 0.1f}, LabelCase{"rounds down", 7.4f, "7", 0.1f},
                      LabelCase{"half rounds away from zero", 9.5f, "10", 0.2f},
                      LabelCase{"two digits", 42.f, "42", 0.2f},
                      LabelCase{"three digits take the longer width", 150.f, "150", 0.2f},
                      LabelCase{"a sliver shows as zero", 0.3f, "0", 0.1f}),
    ByName{});

}  // namespace
}  // namespace fl::test
