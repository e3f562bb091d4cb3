/*
 * Tests MessageHandler, the callable that the bus stores for a subscription, for identity,
 * invocation, rejection of null targets and detection of destroyed receivers. Handlers are made
 * with Bind from a receiver and a member, or with From from a free function or captureless
 * callable. Their equality is what lets an unsubscribe find its registration, so the comparison
 * cases here also underlie the bus test further down. Calls are recorded in a journal owned by the
 * fixture.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/message_bus.hpp"
#include "game/core/message_handler.hpp"
#include "tests/game_core/bus_test_listeners.hpp"

namespace fl::test {
namespace {

// Free functions and captureless lambdas cannot carry a reference to the fixture's journal, so
// they write through this pointer. It is valid between SetUp and TearDown, and calling them
// outside that span would dereference null.
Journal* free_journal = nullptr;

void RecordPing(Ping ping) {
  free_journal->push_back("free:" + std::to_string(ping.value));
}
void RecordPingAgain(const Ping& ping) {
  free_journal->push_back("again:" + std::to_string(ping.value));
}

class MessageHandlers : public ::testing::Test {
 protected:
  void SetUp() override { free_journal = &journal_; }
  void TearDown() override { free_journal = nullptr; }

  Journal journal_;
  Listener a_{"A", journal_};
  Listener b_{"B", journal_};
  WatchedListener watched_{"W", journal_};
};

using Handler = MessageHandler<Ping>;

TEST_F(MessageHandlers, EqualWhenTheyCallTheSameFunctionOnTheSameReceiver) {
  const auto stateless = [](const Ping& ping) {
    free_journal->push_back("lambda:" + std::to_string(ping.value));
  };
  // Does nothing because it is only compared, never called. Each lambda expression has its own
  // type, which is enough to make it a different target.
  const auto other_stateless = [](const Ping&) {
  };
  const Listener* const_a = &a_;
  // Points at the same object as &watched_ through the base type, so handlers bound through either
  // must compare equal.
  Listener* watched_as_base = &watched_;

  struct Case {
    const char* name;
    Handler first;
    Handler second;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same receiver and member", Handler::Bind(&a_, &Listener::OnPing),
       Handler::Bind(&a_, &Listener::OnPing), true},
      {"other member", Handler::Bind(&a_, &Listener::OnPing),
       Handler::Bind(&a_, &Listener::OnPingByReference), false},
      {"other receiver", Handler::Bind(&a_, &Listener::OnPing), Handler::Bind(&b_, &Listener::OnPing), false},
      {"const member", Handler::Bind(const_a, &Listener::Inspect), Handler::Bind(&a_, &Listener::Inspect),
       true},
      {"derived and base pointer", Handler::Bind(&watched_, &Listener::OnPing),
       Handler::Bind(watched_as_base, &Listener::OnPing), true},
      {"same free function", Handler::From(&RecordPing), Handler::From(RecordPing), true},
      {"other free function", Handler::From(&RecordPing), Handler::From(&RecordPingAgain), false},
      {"same stateless callable", Handler::From(stateless), Handler::From(stateless), true},
      {"other stateless callable", Handler::From(stateless), Handler::From(other_stateless), false},
      {"free function and member", Handler::From(&RecordPing), Handler::Bind(&a_, &Listener::OnPing), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked in both directions, because equality has to be symmetric even between different
    // kinds of target.
    EXPECT_EQ(c.first == c.second, c.equal);
    EXPECT_EQ(c.second == c.first, c.equal);
  }
}

TEST_F(MessageHandlers, CallTheirTarget) {
  const auto stateless = [](const Ping& ping) {
    free_journal->push_back("lambda:" + std::to_string(ping.value));
  };
  const Listener* const_a = &a_;

  Handler::Bind(&a_, &Listener::OnPing)(Ping{1});
  Handler::Bind(const_a, &Listener::Inspect)(Ping{2});
  // The cast makes the static type Listener while the object is a WatchedListener; the entry
  // "W&:3" proves the call still reaches that object.
  Handler::Bind(static_cast<Listener*>(&watched_), &Listener::OnPingByReference)(Ping{3});
  Handler::From (&RecordPing)(Ping{4});
  Handler::From(stateless)(Ping{5});
  EXPECT_EQ(journal_, (Journal{"A:1", "A?:2", "W&:3", "free:4", "lambda:5"}));
}

TEST_F(MessageHandlers, RejectMissingTargets) {
  // Typed variables are needed here, since a bare nullptr gives the templates no type to deduce.
  Listener* no_receiver = nullptr;
  void (Listener::*no_member)(Ping) = nullptr;
  void (*no_function)(Ping) = nullptr;
  MessageBus bus;

  EXPECT_THROW(Handler::Bind(no_receiver, &Listener::OnPing), std::invalid_argument);
  EXPECT_THROW(Handler::Bind(&a_, no_member), std::invalid_argument);
  EXPECT_THROW(Handler::From(no_function), std::invalid_argument);
  EXPECT_THROW(bus.Subscribe<Ping>(no_receiver, &Listener::OnPing), std::invalid_argument);
  // The refused Subscribe must leave no entry behind, so this publish has nothing to call.
  bus.Publish(Ping{1});
  EXPECT_TRUE(journal_.empty());
}

TEST_F(MessageHandlers, FreeFunctionsAndStatelessCallablesOnTheBus) {
  const auto stateless = [](const Ping& ping) {
    free_journal->push_back("lambda:" + std::to_string(ping.value));
  };
  MessageBus bus;
  // The list becomes RecordPing, lambda, RecordPing, RecordPingAgain. Removing the first
  // RecordPing and the lambda leaves "free:7" followed by "again:7".
  bus.Subscribe<Ping>(&RecordPing);
  bus.Subscribe<Ping>(stateless);
  bus.Subscribe<Ping>(&RecordPing);
  bus.Subscribe<Ping>(&RecordPingAgain);
  bus.UnSubscribe<Ping>(&RecordPing);
  bus.UnSubscribe<Ping>(stateless);

  bus.Publish(Ping{7});
  EXPECT_EQ(journal_, (Journal{"free:7", "again:7"}));
}

TEST_F(MessageHandlers, OnlyLifetimeReceiversAreWatched) {
  // Heap-allocated, unlike watched_, so that it can be destroyed in the middle of the test.
  auto watched = std::make_unique<WatchedListener>("W", journal_);
  const Handler on_watched = Handler::Bind(watched.get(), &Listener::OnPing);
  const Handler on_plain = Handler::Bind(&a_, &Listener::OnPing);
  const Handler on_function = Handler::From(&RecordPing);
  EXPECT_FALSE(on_watched.ReceiverDestroyed());

  watched.reset();
  // The handler is only queried after its receiver is gone, not called. A plain receiver or a
  // function never reports destruction.
  EXPECT_TRUE(on_watched.ReceiverDestroyed());
  EXPECT_FALSE(on_plain.ReceiverDestroyed());
  EXPECT_FALSE(on_function.ReceiverDestroyed());
}

}  // namespace
}  // namespace fl::test
