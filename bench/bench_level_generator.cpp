// Cost of building a generated level when a start is requested: levels 0..1000 with a configuration the
// size of the shipped one. The items factory here draws like the real one's smallest case, so the figure is
// the generator's own work.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_death_behaviour.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/economy/player_characteristics_progression.hpp"
#include "game/levels/level_generator_service.hpp"
#include "game/levels/level_ports.hpp"

namespace {

using namespace fl;

// Makes a distinct non-null address to serve as an asset's identity. No T lives there, so the
// pointer may be compared and copied but not read through. The index must be 0 to 31. Equal
// indices give the same pointer for one T, while each T has its own array, so index 10 as an item
// and as an archetype differ.
template <class T>
const T* Token(int i) {
  static const char tokens[32] = {};
  return reinterpret_cast<const T*>(&tokens[i]);
}

class DrawingFactory : public IItemsFactory {
 public:
  std::vector<const ItemObject*> GenerateRandomItems(LevelRandom& random) override {
    // One draw per call: 0.5 gives 2.5, cut to token 2. The second item is fixed.
    return {Token<ItemObject>(static_cast<int>(random.NextDouble() * 5)), Token<ItemObject>(6)};
  }
  int GetRandomLootboxesCount(LevelRandom&) override { return 0; }
  // Throws so that a generator which began creating objects would stop the run rather than skew
  // the figure.
  Object& CreateItemObject(const ItemObject&) override { throw std::logic_error("not used"); }
};

class Recipes : public IRecipeBook {
 public:
  std::vector<RecipeIngredients> GetAllReceipts(const ItemObject* item) const override {
    // Every item has exactly one recipe, made of itself and token 7.
    return {{item, Token<ItemObject>(7)}};
  }
};

// The generator is given the addresses of members of this struct, so a Setup must stay where it
// was built. The constructor body runs once all members exist, which lets it point at those
// declared after the scene.
struct Setup {
  Setup() {
    scene.Systems().Bind<PreferenceStore>(store);
    scene.CreateObject("Level").AddComponent<GameLevel>();
    scene.Services().Bind<IItemsFactory>(factory);
    scene.Services().Bind<IRecipeBook>(recipes);
    progression.HealthParams = {50, 8, 50, 25};
    progression.AttackParams = {1, 1, 60, 30};
    generator = &scene.CreateObject("Generator").AddComponent<LevelGeneratorService>();
    generator->playerUpgradeGenerator = &progression;
    // Tokens 10 and 11 recur on purpose-neutral terms: the fighter and the assassin share item 10,
    // and only the guard has a third entry.
    generator->enemyBehaviourTemplates = {
        {&fighter, {Token<ItemObject>(10), Token<ItemObject>(11)}, nullptr},
        {&guard, {Token<ItemObject>(12)}, Token<ItemObject>(13)},
        {&assassin, {Token<ItemObject>(14), Token<ItemObject>(10)}, nullptr}};
    generator->fatalityDeathBehaviour = &death;
    generator->bosses = {{nullptr, Token<ItemObject>(15), nullptr},
                         {nullptr, Token<ItemObject>(16), nullptr}};
    generator->attackIntervalMinEvaluator = {1.6f, -0.01f, 0.7f, 1.6f};
    for (int i = 0; i < 6; ++i) generator->allSkills.push_back(Token<InventoryItemArchetype>(i));
    for (int i = 0; i < 5; ++i) generator->allPerks.push_back(Token<InventoryItemArchetype>(10 + i));
    // Each table's chances add up to 1, and the largest counts, 3 skills and 2 perks, stay within
    // the 6 and 5 on offer.
    generator->skillsCountChances = {{1, 0.6f}, {2, 0.3f}, {3, 0.1f}};
    generator->perksCountChances = {{1, 0.7f}, {2, 0.3f}};
    generator->enemiesWeaponsBonusLevel = {Token<ItemObject>(10), Token<ItemObject>(11)};
    generator->bonusItems = {Token<ItemObject>(20), Token<ItemObject>(21), Token<ItemObject>(22)};
  }
  // Members die in reverse order, so the behaviours, recipes and factory would go before the
  // scene. Destroying the objects here ends the generator while all it points to is still alive.
  ~Setup() { scene.DestroyAllObjects(); }

  MemoryPreferenceStore store;
  Scene scene;
  DrawingFactory factory;
  Recipes recipes;
  PlayerCharacteristicsProgression progression;
  EnemyDefaultBehaviour fighter;
  EnemyGuardBehaviour guard;
  EnemyAssassinBehaviour assassin;
  PlayerAnimationDeath death;
  // Owned by the scene, not by this struct.
  LevelGeneratorService* generator = nullptr;
};

constexpr int kLevels = 1001;

// One iteration generates levels 0..1000; the per-level time is reported as a rate.
void BM_GenerateLevels0To1000(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    for (int index = 0; index < kLevels; ++index) {
      // The level goes out of scope on each pass, so releasing it counts as well.
      auto level = setup.generator->GenerateLevel(index);
      benchmark::DoNotOptimize(level);
    }
  }
  // Ten iterations count as 10010 levels, while the time shown remains that of a whole sweep.
  state.SetItemsProcessed(state.iterations() * kLevels);
}
BENCHMARK(BM_GenerateLevels0To1000)->Unit(benchmark::kMillisecond);

void BM_GenerateBonusLevel(benchmark::State& state) {
  Setup setup;
  int index = 0;
  for (auto _ : state) {
    // One level per iteration, with the index going back to 0 after 1000, so the time is an
    // average over the indices reached.
    auto level = setup.generator->GenerateBonusLevel(index++ % kLevels);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_GenerateBonusLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
