/*
 * Tests that the bus stops calling a WatchedListener once it is destroyed, even without an
 * unsubscribe, while other receivers are still served.
 */
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include "game/core/message_bus.hpp"
#include "tests/game_core/bus_test_listeners.hpp"

namespace fl::test {
namespace {

constexpr auto kOnPing = &Listener::OnPing;

class ReceiverLifetime : public ::testing::Test {
 protected:
  MessageBus bus_;
  Journal journal_;
  Listener plain_{"P", journal_};
};

TEST_F(ReceiverLifetime, DestroyedReceiverIsNeverCalled) {
  auto watched = std::make_unique<WatchedListener>("W", journal_);
  bus_.Subscribe<Ping>(watched.get(), kOnPing);
  bus_.Subscribe<Ping>(&plain_, kOnPing);
  // Destroyed while still subscribed; both later publishes must pass over the stale entry.
  watched.reset();

  bus_.Publish(Ping{1});
  bus_.Publish(Ping{2});
  EXPECT_EQ(journal_, (Journal{"P:1", "P:2"}));
}

TEST_F(ReceiverLifetime, ReceiverDestroyedByAnEarlierHandlerIsSkipped) {
  auto watched = std::make_unique<WatchedListener>("W", journal_);
  // Unlike an unsubscribe, destruction takes effect within the running delivery. The third
  // registration shows that delivery continues past the skipped one.
  plain_.ReactWith([&](const Ping&) { watched.reset(); });
  bus_.Subscribe<Ping>(&plain_, kOnPing);
  bus_.Subscribe<Ping>(watched.get(), kOnPing);
  bus_.Subscribe<Ping>(&plain_, &Listener::OnPingByReference);

  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, (Journal{"P:1", "P&:1"}));
}

TEST_F(ReceiverLifetime, NewReceiverAtADeadReceiversAddressUnsubscribesItsOwnRegistration) {
  // Raw storage puts both objects at the same address, hence the placement new and explicit
  // destructor calls.
  alignas(WatchedListener) unsigned char storage[sizeof(WatchedListener)];
  auto* old_receiver = ::new (storage) WatchedListener("old", journal_);
  bus_.Subscribe<Ping>(old_receiver, kOnPing);
  old_receiver->~WatchedListener();

  auto* new_receiver = ::new (storage) WatchedListener("new", journal_);
  bus_.Subscribe<Ping>(new_receiver, kOnPing);
  // If address and member alone decided the match, this could remove the dead receiver's entry and
  // leave the new one to journal "new:1".
  bus_.UnSubscribe<Ping>(new_receiver, kOnPing);
  bus_.Publish(Ping{1});
  new_receiver->~WatchedListener();

  EXPECT_TRUE(journal_.empty());
}

TEST_F(ReceiverLifetime, CopyOfAReceiverHasItsOwnLifetime) {
  auto original = std::make_unique<WatchedListener>("W", journal_);
  // The copy must not share the original's lifetime, or destroying the original would silence it.
  WatchedListener copy = *original;
  bus_.Subscribe<Ping>(&copy, kOnPing);
  original.reset();

  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, (Journal{"W:1"}));
}

}  // namespace
}  // namespace fl::test
