/*
 * Tests how ItemsFactory picks start items and pairs from recipes and available elements, and how
 * it spawns items and lootboxes. A test describes a small world through the MergeFixture helpers,
 * fixes the number of recipes to draw, and passes a seeded LevelRandom to the factory. Where the
 * outcome depends on a particular draw, SeedWhere finds a fitting seed; where it must not depend
 * on one, the test loops over many seeds. WarningLog shows whether the pair generation had to fall
 * back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/game_merge/merge_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

using Chances = std::vector<ItemsFactory::SpawnItemsChance>;
using Items = std::vector<const ItemObject*>;

// Collects warnings while alive.
class WarningLog {
 public:
  // The sink captures this, so the log must stay where it was built. While it is installed,
  // messages of other levels are dropped and nothing is passed on to the previous sink.
  WarningLog() {
    previous_ = log::SetSink([this](log::Level level, std::string_view text) {
      if (level == log::Level::Warning) lines.emplace_back(text);
    });
  }
  // Putting the old sink back keeps later messages from reaching a destroyed object.
  ~WarningLog() { log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  log::Sink previous_;
};

struct CountCase {
  const char* name;
  Chances chances;
  double low, high;  // the draw r lies in [low, high)
  int count;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  std::vector<std::string> chances;
  for (const auto& chance : c.chances) {
    chances.push_back(std::to_string(chance.count) + " at " + ::testing::PrintToString(chance.chance));
  }
  PrintFields(os, "name", c.name, "chances", chances, "low", c.low, "high", c.high, "count", c.count);
}

class RandomCountTest : public ::testing::TestWithParam<CountCase> {};

// The draw is compared with the sum of the chances so far. With 0.5, 0.3 and 0.2, a draw of 0.6 is
// past 0.5 but below 0.8 and gives 2, while 0.95 is past 0.8 and gives 3. A draw beyond the last
// sum gives 1.
TEST_P(RandomCountTest, WalksTheChancesWithARunningSum) {
  const CountCase& c = GetParam();
  const int seed = SeedWhere([&](LevelRandom& random) {
    const double r = random.NextDouble();
    return r >= c.low && r < c.high;
  });
  // The search used up the first sample of its own generator, so a new one with the same seed is
  // needed for GetRandomCount to meet that sample.
  LevelRandom random(seed);
  EXPECT_EQ(ItemsFactory::GetRandomCount(random, c.chances), c.count);
}

const Chances kThreeWay = {{1, 0.5f}, {2, 0.3f}, {3, 0.2f}};

// The windows keep clear of the sums 0.5 and 0.8, so float rounding in the chances cannot change
// which entry is hit.
INSTANTIATE_TEST_SUITE_P(Cases, RandomCountTest,
                         ::testing::Values(CountCase{"inTheFirstChance", kThreeWay, 0.0, 0.1, 1},
                                           CountCase{"inTheSecondChance", kThreeWay, 0.59, 0.61, 2},
                                           CountCase{"inTheThirdChance", kThreeWay, 0.94, 0.96, 3},
                                           CountCase{"pastEveryChanceIsOne", {{2, 0.3f}}, 0.49, 0.51, 1},
                                           CountCase{"noChancesIsOne", {}, 0.0, 1.0, 1}),
                         ByName{});

class ItemsFactoryTest : public MergeFixture {
 protected:
  // A single entry with chance 1 makes the count n whatever the sample is, yet that sample is
  // still drawn from the generator.
  void DrawCount(int n) { factory_->spawnItemsChances = {{n, 1.f}}; }
};

TEST_F(ItemsFactoryTest, ASameKindRecipeTopsUpToTwoCopies) {
  const ItemObject& x = Element("X");
  const ItemObject& y = Element("Y");
  const ItemObject& sword = Kind("Sword", true);
  Recipe(x, x, sword);
  Recipe(x, y, sword);
  DrawCount(2);
  // X + Y first (index 1 of two), then X + X (the only one left).
  const int seed = SeedWhere([](LevelRandom& random) {
    // The first sample goes to the recipe count, so it is skipped before looking at the one that
    // picks the recipe.
    random.NextDouble();
    return random.Next(2) == 1;
  });
  LevelRandom random(seed);
  // X + Y adds one of each. X + X then needs two X and finds one already there, so a single X is
  // added, which makes three items instead of four.
  EXPECT_EQ(factory_->GenerateRandomItems(random), (Items{&x, &y, &x}));
}

TEST_F(ItemsFactoryTest, RecipesWithAFreshElementComeFirst) {
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  const ItemObject& c = Element("C");
  const ItemObject& sword = Kind("Sword", true);
  Recipe(a, b, sword);
  Recipe(a, c, sword);
  // With A and B used, C is the only fresh element left. A + C is the one recipe that contains it,
  // so it has to win for every seed.
  a.SetUsedBefore(store_, true);
  b.SetUsedBefore(store_, true);
  DrawCount(1);
  for (int seed = 0; seed < 20; ++seed) {
    LevelRandom random(seed);
    EXPECT_EQ(factory_->GenerateRandomItems(random), (Items{&a, &c})) << "seed " << seed;
  }
}

TEST_F(ItemsFactoryTest, WhenEveryElementIsUsedAllBasicRecipesAreDrawn) {
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  const ItemObject& sword = Kind("Sword", true);
  Recipe(a, a, sword);
  Recipe(a, b, sword);
  a.SetUsedBefore(store_, true);
  b.SetUsedBefore(store_, true);
  // Five is more than the two recipes there are, so drawing has to end when they run out.
  DrawCount(5);
  LevelRandom random(7);
  const Items items = factory_->GenerateRandomItems(random);
  // Both recipes, in some order: two A and one B.
  EXPECT_EQ(std::count(items.begin(), items.end(), &a), 2);
  EXPECT_EQ(std::count(items.begin(), items.end(), &b), 1);
}

TEST_F(ItemsFactoryTest, LockedElementsAndEmptyCountsGiveNothing) {
  const ItemObject& a = Element("A");
  const ItemObject& locked = Element("Locked", false);
  Recipe(a, locked, Kind("Sword", true));
  DrawCount(3);
  LevelRandom random(1);
  EXPECT_TRUE(factory_->GenerateRandomItems(random).empty());
  // A + A could be drawn once it is added, so the second empty result comes from the count of zero
  // and not from a locked element.
  DrawCount(0);
  Recipe(a, a, Kind("Club", true));
  EXPECT_TRUE(factory_->GenerateRandomItems(random).empty());
}

TEST_F(ItemsFactoryTest, TwoAvailableElementsFallBackToTheFirstTwiceWithAWarning) {
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  Recipe(a, b, Kind("Sword", true));
  WarningLog warnings;
  for (int seed = 0; seed < 10; ++seed) {
    LevelRandom random(seed);
    // A and B do merge, yet with just these two available the answer is the first element twice
    // for each seed, with one warning per call.
    EXPECT_EQ(factory_->GenerateRandomItemsPair(random), (ItemsPair{&a, &a}));
  }
  EXPECT_EQ(warnings.lines.size(), 10u);
  EXPECT_EQ(warnings.lines.front(), "Bad generation result.");
}

TEST_F(ItemsFactoryTest, APairsSecondElementMergesWithTheFirst) {
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  const ItemObject& c = Element("C");
  // D belongs to no recipe and is added last, to take the final place in the progression and leave
  // A, B and C as possible first elements.
  Element("D");
  Recipe(b, c, Kind("Sword", true));
  Recipe(a, c, Kind("Axe", true));
  WarningLog warnings;
  for (int seed = 0; seed < 30; ++seed) {
    LevelRandom random(seed);
    const ItemsPair pair = factory_->GenerateRandomItemsPair(random);
    // The last available element (D) is never the first; the second always merges with the first.
    ASSERT_NE(pair.item1, nullptr);
    EXPECT_NE(pair.item1, progression_.elementsInfos.back().element);
    EXPECT_TRUE(database_->HasPotentialMerges({pair.item1}, pair.item2)) << "seed " << seed;
  }
  // No warning means that none of the thirty pairs came from the fallback.
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(ItemsFactoryTest, APairForTheFieldMergesWithWhatIsOnIt) {
  const ItemObject& a = Element("A");
  const ItemObject& b = Element("B");
  Element("C");
  Element("D");
  const ItemObject& sword = Kind("Sword", true);
  Recipe(a, b, sword);
  Recipe(sword, b, Kind("Great Sword", true));
  WarningLog warnings;
  for (int seed = 0; seed < 30; ++seed) {
    LevelRandom random(seed);
    // Among the four elements only B merges with the sword on the field, so both halves are B,
    // although A would merge with B.
    EXPECT_EQ(factory_->GenerateItemsPairConsideringInventory(random, {&sword}), (ItemsPair{&b, &b}));
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(ItemsFactoryTest, ASingleAvailableElementIsOfferedTwice) {
  const ItemObject& a = Element("A");
  Element("B", false);
  const ItemObject& sword = Kind("Sword", true);
  // A has no recipe with itself, so it is offered twice because nothing else is available and not
  // because two of it would merge.
  Recipe(a, sword, Kind("Axe", true));
  LevelRandom random(3);
  EXPECT_EQ(factory_->GenerateItemsPairConsideringInventory(random, {&sword}), (ItemsPair{&a, &a}));
  EXPECT_EQ(factory_->GenerateRandomItemsPair(random), (ItemsPair{&a, &a}));
}

TEST_F(ItemsFactoryTest, NoAvailableElementIsAConfigurationFault) {
  Element("A", false);
  LevelRandom random(1);
  // An empty progression choice is reported as an exception and not as a pair of null items.
  EXPECT_THROW(factory_->GenerateRandomItemsPair(random), std::logic_error);
}

TEST_F(ItemsFactoryTest, SpawnsItemsAndLootboxesWhereAsked) {
  const ItemObject& a = Element("A");
  const ItemObject& sword = Kind("Sword", true);
  factory_->itemsSpawnedRotation = {0.f, 90.f, 0.f};
  const std::vector<ItemCraft*> items = factory_->SpawnItems({&a, &sword}, {1.f, 2.f, 3.f});
  ASSERT_EQ(items.size(), 2u);
  // The spawned items keep the order of the request.
  EXPECT_EQ(items[1]->itemObject, &sword);
  EXPECT_NEAR(items[0]->GetObject().GetTransform().Position().z, 3.f, 1e-5f);
  EXPECT_NEAR(items[0]->GetObject().GetTransform().EulerAngles().y, 90.f, 1e-3f);

  EXPECT_TRUE(factory_->SpawnLootboxes(0, {}).empty());
  // A negative count is treated like zero.
  EXPECT_TRUE(factory_->SpawnLootboxes(-2, {}).empty());
  EXPECT_EQ(factory_->SpawnLootboxes(3, {}).size(), 3u);
  const ItemsPair pair{&a, &a};
  Lootbox& withPair = factory_->SpawnLootbox(&pair);
  ASSERT_TRUE(withPair.SavedPair());
  EXPECT_EQ(*withPair.SavedPair(), pair);
  EXPECT_FALSE(factory_->SpawnLootbox(nullptr).SavedPair());
}

TEST_F(ItemsFactoryTest, ATemplateWithoutItemCraftIsRefused) {
  ItemObject bare;
  bare.name = "Bare";
  FunctionTemplate plain(
      [](Scene& target, Transform* parent) -> Object& { return target.CreateObject("Bare", parent); });
  bare.itemTemplate = &plain;
  // SpawnItems returns ItemCraft pointers, so an object built without that component has nothing
  // to return and must raise an error.
  EXPECT_THROW(factory_->SpawnItems({&bare}, {}), std::logic_error);
}

}  // namespace
}  // namespace fl::test
