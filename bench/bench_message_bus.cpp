#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.hpp"

#include "engine/core/lifetime.hpp"
#include "game/core/game_messages.hpp"
#include "game/core/message_bus.hpp"

namespace {

class DamageListener {
 public:
  void OnDamage(const fl::EnemyDamage& damage) { total_ += damage.amount; }
  float Total() const { return total_; }

 private:
  float total_ = 0.0f;
};

class WatchedDamageListener : public fl::Lifetime, public DamageListener {};

// One hit published per iteration, with the allocations each publish made as a counter.
void PublishHits(benchmark::State& state, fl::MessageBus& bus) {
  const fl::EnemyDamage hit{.amount = 1.0f, .clampedAmount = 1.0f, .damageTag = "sword"};
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    bus.Publish(hit);
  }
  state.counters["allocs_per_publish"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

template <class Listener>
void PublishTo(benchmark::State& state) {
  fl::MessageBus bus;
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<Listener>());
    bus.Subscribe<fl::EnemyDamage>(listeners.back().get(), &DamageListener::OnDamage);
  }
  PublishHits(state, bus);
  benchmark::DoNotOptimize(listeners.front()->Total());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The yardstick: the same handlers called from a plain vector of std::function, copying the record per call
// as the bus does.
void BM_PlainFunctionLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<DamageListener>> listeners;
  std::vector<std::function<void(const fl::EnemyDamage&)>> handlers;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<DamageListener>());
    DamageListener* listener = listeners.back().get();
    handlers.emplace_back([listener](const fl::EnemyDamage& damage) { listener->OnDamage(damage); });
  }
  const fl::EnemyDamage hit{.amount = 1.0f, .clampedAmount = 1.0f, .damageTag = "sword"};
  for (auto _ : state) {
    for (const auto& handler : handlers) {
      const fl::EnemyDamage copy = hit;
      handler(copy);
    }
  }
  benchmark::DoNotOptimize(listeners.front()->Total());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void BM_PublishToPlainReceivers(benchmark::State& state) {
  PublishTo<DamageListener>(state);
}
BENCHMARK(BM_PublishToPlainReceivers)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void BM_PublishToWatchedReceivers(benchmark::State& state) {
  PublishTo<WatchedDamageListener>(state);
}
BENCHMARK(BM_PublishToWatchedReceivers)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

// A damage record whose handlers each post the "damaged" record in turn, as the fight does: every outer
// delivery runs `range(0)` nested ones of the other type, all of them to `range(0)` handlers.
class RelayingListener : public DamageListener {
 public:
  explicit RelayingListener(fl::MessageBus& bus) : bus_(bus) {}
  void Relay(const fl::EnemyDamage& damage) { bus_.Publish(fl::GameMessages::EnemyDamaged{damage}); }
  void OnDamaged(const fl::GameMessages::EnemyDamaged& damaged) { OnDamage(damaged.enemyDamage); }

 private:
  fl::MessageBus& bus_;
};

void BM_PublishNested(benchmark::State& state) {
  fl::MessageBus bus;
  std::vector<std::unique_ptr<RelayingListener>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<RelayingListener>(bus));
    bus.Subscribe<fl::EnemyDamage>(listeners.back().get(), &RelayingListener::Relay);
    bus.Subscribe<fl::GameMessages::EnemyDamaged>(listeners.back().get(), &RelayingListener::OnDamaged);
  }
  PublishHits(state, bus);
  benchmark::DoNotOptimize(listeners.front()->Total());
  state.SetItemsProcessed(state.iterations() * state.range(0) * (state.range(0) + 1));
}
BENCHMARK(BM_PublishNested)->Arg(1)->Arg(4)->Arg(16);

// A field-less record, as the input records are, to a list nobody subscribed to.
void BM_PublishWithoutSubscribers(benchmark::State& state) {
  fl::MessageBus bus;
  for (auto _ : state) {
    bus.Publish(fl::PlayerInputAttack{});
  }
}
BENCHMARK(BM_PublishWithoutSubscribers);

// Screens and buttons subscribe on enable and unsubscribe on disable while others stay registered.
void BM_SubscribeUnsubscribeChurn(benchmark::State& state) {
  fl::MessageBus bus;
  std::vector<std::unique_ptr<WatchedDamageListener>> resident;
  for (int i = 0; i < state.range(0); ++i) {
    resident.push_back(std::make_unique<WatchedDamageListener>());
    bus.Subscribe<fl::EnemyDamage>(resident.back().get(), &DamageListener::OnDamage);
  }
  WatchedDamageListener visitor;
  for (auto _ : state) {
    bus.Subscribe<fl::EnemyDamage>(&visitor, &DamageListener::OnDamage);
    bus.UnSubscribe<fl::EnemyDamage>(&visitor, &DamageListener::OnDamage);
  }
}
BENCHMARK(BM_SubscribeUnsubscribeChurn)->Arg(0)->Arg(16)->Arg(64);

}  // namespace
