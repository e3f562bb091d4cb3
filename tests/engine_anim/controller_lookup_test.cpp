/*
 * Checks the hashing of names and the lookups by name that animators rely on. AnimatorHash is
 * compared with fixed values, state infos are matched against texts through the hashes they store,
 * and a local registry shows what happens when a behaviour name is registered twice.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/state_behaviour.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct HashCase {
  const char* name;
  const char* text;
  unsigned expected;  // the 32-bit FNV-1a value
};

void PrintTo(const HashCase& c, std::ostream* os) {
  test::PrintFields(os, "text", c.text, "expected", c.expected);
}

class Hash : public ::testing::TestWithParam<HashCase> {};

TEST_P(Hash, IsFnv1aOfTheBytes) {
  // The expected values are written unsigned because some exceed the range of int; the cast keeps
  // the bits and matches the signed result.
  EXPECT_EQ(AnimatorHash(GetParam().text), static_cast<int>(GetParam().expected));
}

// The empty text feeds in no bytes, so it yields the FNV offset basis itself.
INSTANTIATE_TEST_SUITE_P(Texts, Hash,
                         ::testing::Values(HashCase{"empty", "", 0x811c9dc5u},
                                           HashCase{"one letter", "a", 0xe40c292cu},
                                           HashCase{"word", "foobar", 0xbf9cf968u},
                                           // Bytes above 127 count unsigned.
                                           HashCase{"utf8", "\xc3\xa9", 0x1e9de8c1u}),
                         test::ByName{});

TEST(StateInfo, IsNameMatchesShortNameOrFullPath) {
  AnimatorStateInfo info;
  info.shortNameHash = AnimatorHash("Punch");
  // A full path is the layer name, a dot and the state name, so the same state name under another
  // layer does not match.
  info.fullPathHash = AnimatorHash("Base.Punch");
  EXPECT_TRUE(info.IsName("Punch"));
  EXPECT_TRUE(info.IsName("Base.Punch"));
  EXPECT_FALSE(info.IsName("Kick"));
  EXPECT_FALSE(info.IsName("Arms.Punch"));
}

TEST(StateInfo, IsTagMatchesTheTagAndAnUntaggedStateTheEmptyTag) {
  AnimatorStateInfo tagged;
  tagged.tagHash = AnimatorHash("Attack");
  EXPECT_TRUE(tagged.IsTag("Attack"));
  EXPECT_FALSE(tagged.IsTag("Crit Attack"));
  EXPECT_FALSE(tagged.IsTag(""));
  const AnimatorStateInfo untagged;
  EXPECT_TRUE(untagged.IsTag(""));
  EXPECT_FALSE(untagged.IsTag("Attack"));
}

struct First : StateMachineBehaviour {
  int value = 1;
};
struct Second : StateMachineBehaviour {
  int value = 2;
};

TEST(BehaviourTypes, RegisteringANameAgainReplacesIt) {
  // Static storage lets the field sets outlive the registry, whatever it keeps of them.
  static const assets::FieldSet<First> firstFields =
      assets::FieldSet<First>().Optional("value", &First::value);
  static const assets::FieldSet<Second> secondFields =
      assets::FieldSet<Second>().Optional("value", &Second::value);
  StateBehaviourTypes types;
  types.Register<First>("Swap", firstFields);
  types.Register<First>("Other", firstFields);
  // Replaces the first entry where it stands: "Swap" stays ahead of "Other" in Names, whereas
  // removing and appending it would turn the order round.
  types.Register<Second>("Swap", secondFields);

  const StateBehaviourTypes::Type* swap = types.Find("Swap");
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->type, std::type_index(typeid(Second)));
  EXPECT_EQ(types.Names(), (std::vector<std::string_view>{"Swap", "Other"}));
  EXPECT_EQ(types.Find("Missing"), nullptr);
}

}  // namespace
}  // namespace fl
