// Each shipped enemy behaviour through 60 s of game time against a player who presses attack every second:
// the shipped Player and Enemy characters with one-handed weapons (the guard also with its shield), the AI's
// seed 1 and the engine's generator seeded 1, so every run is the same fight. Every swing lands once per
// damage window, whatever the distance; both fighters have health enough for the minute.
//
// Counters per behaviour: hits, the player's swings that landed, and blocked, the share of them that landed
// on the enemy's raised guard; requests, the attacks the AI asked for (an EnemyInputAttack each, the
// controller refusing some); swings, the enemy's attacks begun, and interval_min/_mean/_max, the seconds
// between the starts of two of them; series, the longest run of attacks each begun within 0.1 s of the end of
// the one before (series_drawn: the assassin's series length drawn from the seed). The time is that of one
// whole duel (3600 frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_content.hpp"
#include "app/paths.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time_systems.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/enemy_behaviour.hpp"
#include "game/characters/player_ai.hpp"
#include "game/characters/player_controller.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/equipment_messages.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"

namespace fl {
namespace {

constexpr float kDuelSeconds = 60.f;
constexpr float kPlayerAttackInterval = 1.f;
constexpr std::uint32_t kSeed = 1;
constexpr float kHitDamage = 10.f;
constexpr float kHealth = 1e9f;
// Where the fight stage leaves the two fighters apart along the run.
constexpr float kFightingDistance = 1.4f;
constexpr int kOneHanded = 1;
constexpr float kBackToBack = 0.1f;

const assets::ContentDatabase& ShippedContent() {
  static const std::unique_ptr<assets::ContentDatabase> content =
      app::LoadGameContent(app::ResolveContentDir(std::nullopt));
  return *content;
}

// What one duel showed.
struct Figures : Lifetime {
  int hits = 0;
  int blockedHits = 0;
  int requests = 0;
  // The assassin's series length as drawn from the seed; 0 for the others.
  int drawnSeries = 0;
  std::vector<float> swingStarts;
  std::vector<float> swingEnds;
  const Scene* scene = nullptr;

  void OnEnemyDamaging(const EnemyDamaging& record) {
    const float now = static_cast<float>(scene->GetClock().Time());
    (record.start ? swingStarts : swingEnds).push_back(now);
  }
  void OnEnemyAttack(const EnemyInputAttack&) { ++requests; }
};

// One side's damage window: true on the frame it opens.
bool Opens(const PlayerController& fighter, bool& wasOpen) {
  const bool attacking =
      fighter.CurrentAttackState().fullPathHash != 0 || fighter.CurrentCritAttackState().fullPathHash != 0;
  const bool open = attacking && fighter.PlayerAnimator()->GetBool("CanDealDamage");
  const bool opened = open && !wasOpen;
  wasOpen = open;
  return opened;
}

Figures RunDuel(const std::string& behaviourName) {
  const assets::ContentDatabase& content = ShippedContent();
  GlobalRandom().Seed(kSeed);
  Scene scene;
  TimeSystems::Attach(scene);
  AnimationSystem::Attach(scene);
  physics::PhysicsWorld::Attach(scene);
  GameLevel& level = scene.CreateObject("Level").AddComponent<GameLevel>();
  MessageBus& bus = level.MessagesBus();

  Object& playerObject = scene.Instantiate(content.Get<assets::TemplateAsset>("Player"));
  Object& enemyObject = scene.Instantiate(content.Get<assets::TemplateAsset>("Enemy"));
  enemyObject.GetTransform().SetPosition({0.f, 0.f, kFightingDistance});
  PlayerController& player = *playerObject.GetComponent<PlayerController>();
  PlayerController& enemy = *enemyObject.GetComponent<PlayerController>();
  player.SetStartHealth(kHealth);
  enemy.SetStartHealth(kHealth);
  // The template's own AI, handed the behaviour before its first frame as the enemy builder does.
  auto* templateAi = enemyObject.GetComponent<PlayerAI>();
  if (!templateAi) throw std::runtime_error("the \"Enemy\" template has no PlayerAI");
  PlayerAI& ai = *templateAi;
  ai.enemyBehaviour = content.Get<EnemyBehaviourAsset>(behaviourName).behaviour.get();
  ai.SetRandomSeed(kSeed);

  Figures figures;
  figures.scene = &scene;
  bus.Subscribe<EnemyDamaging>(&figures, &Figures::OnEnemyDamaging);
  bus.Subscribe<EnemyInputAttack>(&figures, &Figures::OnEnemyAttack);
  if (behaviourName == "Guard") bus.Publish(EnemySetWeaponType{0, false, true, true, &enemy});
  bus.Publish(EnemySetWeaponType{kOneHanded, false, false, false, &enemy});
  bus.Publish(PlayerSetWeaponType{kOneHanded, false, false, false});
  scene.RunFrame();
  // The fight stage's arrival and start.
  bus.Publish(SetEnemyMovement{false});
  bus.Publish(GameMessages::FightingStateChange{true});

  const double start = scene.GetClock().Time();
  double nextPress = start;
  bool playerOpen = false;
  bool enemyOpen = false;
  while (scene.GetClock().Time() < start + kDuelSeconds) {
    if (Opens(player, playerOpen)) {
      ++figures.hits;
      figures.blockedHits += enemy.InBlock() ? 1 : 0;
      EnemyDamage hit;
      hit.amount = kHitDamage;
      hit.isCrit = player.InCritAttackState();
      bus.Publish(hit);
    }
    if (Opens(enemy, enemyOpen)) {
      PlayerDamage hit;
      hit.amount = kHitDamage;
      hit.isCrit = enemy.InCritAttackState();
      bus.Publish(hit);
    }
    if (scene.GetClock().Time() >= nextPress) {
      bus.Publish(PlayerInputAttack{});
      nextPress += kPlayerAttackInterval;
    }
    scene.RunFrame();
  }
  if (const auto* assassin = dynamic_cast<const EnemyAssassinBehaviour*>(ai.RunningBehaviour())) {
    figures.drawnSeries = assassin->SeriesAttackCount();
  }
  bus.UnSubscribe<EnemyDamaging>(&figures, &Figures::OnEnemyDamaging);
  bus.UnSubscribe<EnemyInputAttack>(&figures, &Figures::OnEnemyAttack);
  figures.scene = nullptr;
  return figures;
}

void Report(benchmark::State& state, const Figures& figures) {
  state.counters["hits"] = figures.hits;
  state.counters["blocked"] =
      figures.hits > 0 ? static_cast<double>(figures.blockedHits) / figures.hits : 0.0;
  const std::vector<float>& starts = figures.swingStarts;
  state.counters["requests"] = figures.requests;
  state.counters["swings"] = static_cast<double>(starts.size());
  if (starts.size() >= 2) {
    float shortest = starts[1] - starts[0];
    float longest = shortest;
    for (std::size_t i = 1; i < starts.size(); ++i) {
      shortest = std::min(shortest, starts[i] - starts[i - 1]);
      longest = std::max(longest, starts[i] - starts[i - 1]);
    }
    state.counters["interval_min"] = shortest;
    state.counters["interval_mean"] =
        (starts.back() - starts.front()) / static_cast<double>(starts.size() - 1);
    state.counters["interval_max"] = longest;
  }
  int series = starts.empty() ? 0 : 1;
  int run = series;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const bool backToBack =
        i - 1 < figures.swingEnds.size() && starts[i] - figures.swingEnds[i - 1] <= kBackToBack;
    run = backToBack ? run + 1 : 1;
    series = std::max(series, run);
  }
  state.counters["series"] = series;
  if (figures.drawnSeries > 0) state.counters["series_drawn"] = figures.drawnSeries;
}

void BM_EnemyBehaviourDuel(benchmark::State& state, const std::string& behaviour) {
  ShippedContent();
  Figures figures;
  for (auto _ : state) {
    figures = RunDuel(behaviour);
    benchmark::DoNotOptimize(figures.hits);
  }
  Report(state, figures);
}

BENCHMARK_CAPTURE(BM_EnemyBehaviourDuel, Fighter, std::string("Fighter"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnemyBehaviourDuel, Guard, std::string("Guard"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnemyBehaviourDuel, Assassin, std::string("Assassin"))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fl
