#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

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

template <class Listener>
void PublishTo(benchmark::State& state) {
  fl::MessageBus bus;
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<Listener>());
    bus.Subscribe<fl::EnemyDamage>(listeners.back().get(), &DamageListener::OnDamage);
  }
  const fl::EnemyDamage hit{.amount = 1.0f, .clampedAmount = 1.0f, .damageTag = "sword"};
  for (auto _ : state) {
    bus.Publish(hit);
  }
  benchmark::DoNotOptimize(listeners.front()->Total());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PublishToPlainReceivers(benchmark::State& state) {
  PublishTo<DamageListener>(state);
}
BENCHMARK(BM_PublishToPlainReceivers)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void BM_PublishToWatchedReceivers(benchmark::State& state) {
  PublishTo<WatchedDamageListener>(state);
}
BENCHMARK(BM_PublishToWatchedReceivers)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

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
