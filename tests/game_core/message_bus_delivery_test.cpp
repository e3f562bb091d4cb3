/*
 * Tests which handlers MessageBus calls, in which order, and how changes made during a delivery
 * take effect. Listeners write each call to a shared journal, and the tests compare that journal
 * with an exact expected sequence. A publish works on the list as it stood when that publish
 * began, so handlers may subscribe, unsubscribe or publish again without disturbing it. Two
 * parameterized suites cover registration sequences and reentry; the remaining tests cover long
 * lists, separate message types and throwing handlers.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/message_bus.hpp"
#include "tests/game_core/bus_test_listeners.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

class MessageBusDelivery : public ::testing::Test {
 protected:
  // Any letter other than A or B selects c_, so a mistyped name in a case silently means C.
  Listener& Named(char name) { return name == 'A' ? a_ : name == 'B' ? b_ : c_; }

  MessageBus bus_;
  // Declared before the listeners because they are constructed with it and write to it.
  Journal journal_;
  Listener a_{"A", journal_};
  Listener b_{"B", journal_};
  Listener c_{"C", journal_};
};

// Subscribing and unsubscribing must name the same member to match. Calls through this one are
// journalled as "A:1", calls through OnPingByReference as "A&:1".
constexpr auto kByValue = &Listener::OnPing;

// Registration list behaviour: a sequence of (un)subscriptions of OnPing, then one publish of Ping{1}.
struct Step {
  enum Kind { kSubscribe, kUnSubscribe } kind;
  char listener;
};

// The steps run in order on an empty bus, and expected is the whole journal after the single
// publish.
struct RegistrationCase {
  const char* name;
  std::vector<Step> steps;
  Journal expected;
};
void PrintTo(const Step& s, std::ostream* os) {
  *os << (s.kind == Step::kSubscribe ? "Subscribe " : "UnSubscribe ") << s.listener;
}
void PrintTo(const RegistrationCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "steps", c.steps, "expected", c.expected);
}

class MessageBusRegistrations : public MessageBusDelivery,
                                public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(MessageBusRegistrations, DeliversToTheRegisteredHandlers) {
  for (const Step& step : GetParam().steps) {
    if (step.kind == Step::kSubscribe) {
      bus_.Subscribe<Ping>(&Named(step.listener), kByValue);
    } else {
      bus_.UnSubscribe<Ping>(&Named(step.listener), kByValue);
    }
  }
  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, GetParam().expected);
}

// The earlier-duplicate case tells the two possible removals apart: A, B, A without its first A
// leaves B, A and so "B:1", "A:1", whereas dropping the last A would give "A:1", "B:1".
INSTANTIATE_TEST_SUITE_P(
    Lists, MessageBusRegistrations,
    ::testing::Values(
        RegistrationCase{"NothingRegistered", {}, {}},
        RegistrationCase{"OrderOfRegistration",
                         {{Step::kSubscribe, 'B'}, {Step::kSubscribe, 'A'}, {Step::kSubscribe, 'C'}},
                         {"B:1", "A:1", "C:1"}},
        RegistrationCase{
            "DuplicateIsCalledTwice", {{Step::kSubscribe, 'A'}, {Step::kSubscribe, 'A'}}, {"A:1", "A:1"}},
        RegistrationCase{"UnSubscribeRemovesTheEarlierDuplicate",
                         {{Step::kSubscribe, 'A'},
                          {Step::kSubscribe, 'B'},
                          {Step::kSubscribe, 'A'},
                          {Step::kUnSubscribe, 'A'}},
                         {"B:1", "A:1"}},
        RegistrationCase{"UnSubscribeOfUnregisteredHandlerDoesNothing",
                         {{Step::kSubscribe, 'A'}, {Step::kUnSubscribe, 'B'}},
                         {"A:1"}},
        RegistrationCase{"UnSubscribeBeforeAnyListExistsDoesNothing",
                         {{Step::kUnSubscribe, 'A'}, {Step::kSubscribe, 'B'}},
                         {"B:1"}},
        RegistrationCase{"SameMemberOnOtherReceiverIsAnotherHandler",
                         {{Step::kSubscribe, 'A'}, {Step::kSubscribe, 'B'}, {Step::kUnSubscribe, 'B'}},
                         {"A:1"}},
        RegistrationCase{
            "EmptiedListDeliversNothing", {{Step::kSubscribe, 'A'}, {Step::kUnSubscribe, 'A'}}, {}}),
    ByName{});

// A handler is identified by receiver and member together, so removing one member of a_ leaves its
// other one registered.
TEST_F(MessageBusDelivery, OtherMemberOfTheSameReceiverIsAnotherHandler) {
  bus_.Subscribe<Ping>(&a_, kByValue);
  bus_.Subscribe<Ping>(&a_, &Listener::OnPingByReference);
  bus_.UnSubscribe<Ping>(&a_, kByValue);
  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, (Journal{"A&:1"}));
}

// Changes made while a record is delivered: A and B are subscribed; A acts while it handles each Ping. The
// bus then publishes Ping{1} and Ping{2}. Changes apply from the next publish on.
struct ReentryCase {
  const char* name;
  // The reactions set up here run after arrange has returned. They capture the reference
  // parameters, which refer to fixture members that live until the test ends.
  std::function<void(MessageBus&, Listener& a, Listener& b, Listener& c)> arrange;
  Journal first;
  Journal second;
};
void PrintTo(const ReentryCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "first", c.first, "second", c.second);
}

class MessageBusReentry : public MessageBusDelivery, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(MessageBusReentry, ChangesApplyFromTheNextPublish) {
  bus_.Subscribe<Ping>(&a_, kByValue);
  bus_.Subscribe<Ping>(&b_, kByValue);
  // Runs after A and B are registered, so a listener subscribed by a case comes behind both.
  GetParam().arrange(bus_, a_, b_, c_);

  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, GetParam().first);
  // Cleared so that the second comparison sees the entries of the second publish alone.
  journal_.clear();
  bus_.Publish(Ping{2});
  EXPECT_EQ(journal_, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    DuringDelivery, MessageBusReentry,
    ::testing::Values(ReentryCase{"HandlerUnsubscribesItself",
                                  [](MessageBus& bus, Listener& a, Listener&, Listener&) {
                                    // B is still reached after A has removed itself, so the
                                    // removal neither skips nor repeats a neighbour in the running
                                    // delivery.
                                    a.ReactWith([&](const Ping&) { bus.UnSubscribe<Ping>(&a, kByValue); });
                                  },
                                  {"A:1", "B:1"},
                                  {"B:2"}},
                      ReentryCase{"HandlerUnsubscribesALaterOne",
                                  [](MessageBus& bus, Listener& a, Listener& b, Listener&) {
                                    // B still gets Ping 1, because the running delivery keeps the
                                    // list it started with; the removal first shows at Ping 2.
                                    a.ReactWith([&](const Ping&) { bus.UnSubscribe<Ping>(&b, kByValue); });
                                  },
                                  {"A:1", "B:1"},
                                  {"A:2"}},
                      ReentryCase{"HandlerSubscribesAnother",
                                  [](MessageBus& bus, Listener& a, Listener&, Listener& c) {
                                    a.ReactWith([&](const Ping& ping) {
                                      // C joins behind B while Ping 1 is being delivered, so its
                                      // first call is for Ping 2.
                                      if (ping.value == 1) bus.Subscribe<Ping>(&c, kByValue);
                                    });
                                  },
                                  {"A:1", "B:1"},
                                  {"A:2", "B:2", "C:2"}},
                      ReentryCase{"NestedPublishCompletesFirst",
                                  [](MessageBus& bus, Listener& a, Listener&, Listener&) {
                                    a.ReactWith([&](const Ping& ping) {
                                      // The check on the value stops the recursion, since A also
                                      // receives Ping 10. The nested publish reaches A and B in
                                      // full before the outer one goes on, which puts "B:1" last.
                                      if (ping.value == 1) bus.Publish(Ping{10});
                                    });
                                  },
                                  {"A:1", "A:10", "B:10", "B:1"},
                                  {"A:2", "B:2"}},
                      ReentryCase{"NestedPublishSeesEarlierRemoval",
                                  [](MessageBus& bus, Listener& a, Listener& b, Listener&) {
                                    a.ReactWith([&](const Ping& ping) {
                                      if (ping.value != 1) return;
                                      // Removing B before the nested publish matters: the nested
                                      // one starts from a list without B and gives just "A:10",
                                      // while the outer one still holds B and ends with "B:1".
                                      bus.UnSubscribe<Ping>(&b, kByValue);
                                      bus.Publish(Ping{10});
                                    });
                                  },
                                  {"A:1", "A:10", "B:1"},
                                  {"A:2"}},
                      ReentryCase{"PublishOfAnotherType",
                                  [](MessageBus& bus, Listener& a, Listener&, Listener& c) {
                                    // C listens to Pong alone, so its entry lands between those of
                                    // A and B: the publish inside A's handler finishes before the
                                    // Ping delivery moves on to B.
                                    bus.Subscribe<Pong>(&c, &Listener::OnPong);
                                    a.ReactWith([&](const Ping& ping) { bus.Publish(Pong{ping.value}); });
                                  },
                                  {"A:1", "C:pong1", "B:1"},
                                  {"A:2", "C:pong2", "B:2"}}),
    ByName{});

TEST_F(MessageBusDelivery, LongListKeepsOrderAndSnapshot) {
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int i = 0; i < 40; ++i) {
    // Each listener is allocated separately because the bus is given its address; elements stored
    // directly in the vector would move as it grows.
    listeners.push_back(std::make_unique<Listener>("L" + std::to_string(i), journal_));
    bus_.Subscribe<Ping>(listeners.back().get(), kByValue);
  }
  auto late = std::make_unique<Listener>("late", journal_);
  // L0 is called first, so it changes the list while the other 39 calls are still to come.
  listeners.front()->ReactWith([&](const Ping& ping) {
    if (ping.value != 1) return;
    bus_.UnSubscribe<Ping>(listeners.back().get(), kByValue);
    bus_.Subscribe<Ping>(late.get(), kByValue);
  });

  Journal expected;
  // The first publish must reach L0 to L39, including the L39 just removed, and must not reach the
  // late listener.
  for (int i = 0; i < 40; ++i) expected.push_back("L" + std::to_string(i) + ":1");
  bus_.Publish(Ping{1});
  EXPECT_EQ(journal_, expected);

  journal_.clear();
  expected.clear();
  // For the second publish L39 is gone, which leaves L0 to L38 in their old order with the late
  // listener at the end.
  for (int i = 0; i < 39; ++i) expected.push_back("L" + std::to_string(i) + ":2");
  expected.push_back("late:2");
  bus_.Publish(Ping{2});
  EXPECT_EQ(journal_, expected);
}

TEST_F(MessageBusDelivery, TypesHaveIndependentLists) {
  bus_.Subscribe<Ping>(&a_, kByValue);
  bus_.Subscribe<Pong>(&a_, &Listener::OnPong);
  bus_.Subscribe<Pong>(&b_, &Listener::OnPong);
  // Takes a_ off the Pong list only; its Ping registration must survive, as "A:1" shows.
  bus_.UnSubscribe<Pong>(&a_, &Listener::OnPong);

  bus_.Publish(Ping{1});
  bus_.Publish(Pong{2});
  EXPECT_EQ(journal_, (Journal{"A:1", "B:pong2"}));
}

TEST_F(MessageBusDelivery, HandlerFailureLeavesPublishAtOnce) {
  bool fail = true;
  bus_.Subscribe<Ping>(&a_, kByValue);
  bus_.Subscribe<Ping>(&b_, kByValue);
  bus_.Subscribe<Ping>(&c_, kByValue);
  b_.ReactWith([&](const Ping&) {
    // The listener has already journalled the call when its reaction throws, so "B:1" is expected
    // while C is never reached.
    if (fail) throw std::runtime_error("handler failed");
  });

  EXPECT_THROW(bus_.Publish(Ping{1}), std::runtime_error);
  EXPECT_EQ(journal_, (Journal{"A:1", "B:1"}));

  // The flag is captured by reference, so B now succeeds. The second publish shows that the
  // exception left all three registrations in place and the bus usable.
  fail = false;
  journal_.clear();
  bus_.Publish(Ping{2});
  EXPECT_EQ(journal_, (Journal{"A:2", "B:2", "C:2"}));
}

// Ping 1 calls A, which edits the lists and publishes Ping 10. That nested delivery reaches B and
// then F, whose exception passes through A's reaction and out of the outer publish, so "B:1" never
// appears. The edits made before the throw are not rolled back.
TEST_F(MessageBusDelivery, NestedFailureReachesTheOuterPublisherAndKeepsEarlierChanges) {
  Listener failing{"F", journal_};
  failing.ReactWith([](const Ping&) { throw std::runtime_error("nested handler failed"); });
  bus_.Subscribe<Ping>(&a_, kByValue);
  bus_.Subscribe<Ping>(&b_, kByValue);
  a_.ReactWith([&](const Ping& ping) {
    if (ping.value != 1) return;
    bus_.UnSubscribe<Ping>(&a_, kByValue);
    bus_.Subscribe<Pong>(&c_, &Listener::OnPong);
    bus_.Subscribe<Ping>(&failing, kByValue);
    bus_.Publish(Ping{10});
  });

  EXPECT_THROW(bus_.Publish(Ping{1}), std::runtime_error);
  EXPECT_EQ(journal_, (Journal{"A:1", "B:10", "F:10"}));

  // Without this, Ping 2 would reach the throwing listener again.
  bus_.UnSubscribe<Ping>(&failing, kByValue);
  journal_.clear();
  bus_.Publish(Ping{2});
  bus_.Publish(Pong{3});
  // A stayed unsubscribed from Ping and C stayed subscribed to Pong, although both changes were
  // made inside the publish that failed.
  EXPECT_EQ(journal_, (Journal{"B:2", "C:pong3"}));
}

}  // namespace
}  // namespace fl::test
