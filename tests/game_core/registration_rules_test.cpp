// The bus and Event share one set of registration rules; every case runs against both.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/event.hpp"
#include "game/core/message_bus.hpp"
#include "tests/game_core/bus_test_listeners.hpp"

namespace fl::test {
namespace {

// One observer mechanism, driven through the same three operations.
class Observers {
 public:
  // Needed because the fixture owns the mechanism through a pointer to this base.
  virtual ~Observers() = default;
  virtual void Add(Listener& listener) = 0;
  virtual void Remove(Listener& listener) = 0;
  // Reactions may call this while a delivery is running, which is how the nested cases work.
  virtual void Fire(int value) = 0;
};

// Add and Remove pass the same member, so a removal is matched by listener alone in these tests.
class BusObservers final : public Observers {
 public:
  void Add(Listener& listener) override { bus_.Subscribe<Ping>(&listener, &Listener::OnPing); }
  void Remove(Listener& listener) override { bus_.UnSubscribe<Ping>(&listener, &Listener::OnPing); }
  void Fire(int value) override { bus_.Publish(Ping{value}); }

 private:
  MessageBus bus_;
};

// Mirrors the bus adapter call for call, with the same member and the same Ping value, so a
// differing journal can only come from the mechanism.
class EventObservers final : public Observers {
 public:
  void Add(Listener& listener) override { event_.Add(&listener, &Listener::OnPing); }
  void Remove(Listener& listener) override { event_.Remove(&listener, &Listener::OnPing); }
  void Fire(int value) override { event_.Invoke(Ping{value}); }

 private:
  Event<Ping> event_;
};

enum class Mechanism { kBus, kEvent };

// `arrange` registers A, B and C as the case needs (and may give A a reaction); then 1 and 2 are fired.
struct RuleCase {
  const char* name;
  // Reactions keep using these references after arrange returns; they refer to objects owned by
  // the fixture, which outlive both firings.
  std::function<void(Observers&, Listener& a, Listener& b, Listener& c)> arrange;
  Journal first;
  Journal second;
};
// Prints just the name, which identifies the case in a failure message without dumping the stored
// function.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

// Each test gets a fresh mechanism, journal and set of listeners, so no registration leaks from
// one rule into the next.
class RegistrationRules : public ::testing::TestWithParam<std::tuple<Mechanism, RuleCase>> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used here
  // already.
  RegistrationRules() {
    if (std::get<Mechanism>(GetParam()) == Mechanism::kBus) {
      observers_ = std::make_unique<BusObservers>();
    } else {
      observers_ = std::make_unique<EventObservers>();
    }
  }

  Journal journal_;
  Listener a_{"A", journal_};
  Listener b_{"B", journal_};
  Listener c_{"C", journal_};
  // Declared last and so destroyed first, while the listeners registered with it still exist.
  std::unique_ptr<Observers> observers_;
};

TEST_P(RegistrationRules, HoldForBothMechanisms) {
  const RuleCase& rule = std::get<RuleCase>(GetParam());
  rule.arrange(*observers_, a_, b_, c_);
  observers_->Fire(1);
  EXPECT_EQ(journal_, rule.first);
  // Without this the second comparison would also see the entries of the first firing.
  journal_.clear();
  observers_->Fire(2);
  EXPECT_EQ(journal_, rule.second);
}

// Combines two mechanisms with seven rules into 14 tests. A new rule added to the list is
// automatically run against both.
INSTANTIATE_TEST_SUITE_P(
    Rules, RegistrationRules,
    ::testing::Combine(
        ::testing::Values(Mechanism::kBus, Mechanism::kEvent),
        ::testing::Values(RuleCase{"RemoveTakesTheEarliestDuplicate",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     observers.Add(a);
                                     // A, B, A loses its first A and becomes B, A. Dropping the
                                     // later one would put A in front.
                                     observers.Remove(a);
                                   },
                                   {"B:1", "A:1"},
                                   {"B:2", "A:2"}},
                          RuleCase{"RemovedSelfIsNotCalledAgain",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     // A removes itself during its first call, yet B is still
                                     // reached in the same delivery.
                                     a.ReactWith([&](const Ping&) { observers.Remove(a); });
                                   },
                                   {"A:1", "B:1"},
                                   {"B:2"}},
                          RuleCase{"RemovedLaterOneIsStillCalledInThatDelivery",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     // The delivery of 1 keeps B in its own view of the list. On 2
                                     // the removal runs again for a listener that is no longer
                                     // registered, which must do nothing.
                                     a.ReactWith([&](const Ping&) { observers.Remove(b); });
                                   },
                                   {"A:1", "B:1"},
                                   {"A:2"}},
                          RuleCase{"AddedOneWaitsForTheNextDelivery",
                                   [](Observers& observers, Listener& a, Listener& b, Listener& c) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     a.ReactWith([&](const Ping& ping) {
                                       // Adds C once, during the first firing; the delivery under
                                       // way does not pick it up, so "C:1" is absent.
                                       if (ping.value == 1) observers.Add(c);
                                     });
                                   },
                                   {"A:1", "B:1"},
                                   {"A:2", "B:2", "C:2"}},
                          RuleCase{"NestedDeliverySeesTheRemovalTheOuterOneDoesNot",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     a.ReactWith([&](const Ping& ping) {
                                       // Returning for any value but 1 ends the nesting, because A
                                       // also receives the 10 it fires.
                                       if (ping.value != 1) return;
                                       // Must come before the nested firing. That one then starts
                                       // without B and yields only "A:10", while the outer one
                                       // began with B and still delivers "B:1".
                                       observers.Remove(b);
                                       observers.Fire(10);
                                     });
                                   },
                                   {"A:1", "A:10", "B:1"},
                                   {"A:2"}},
                          RuleCase{"RemovedInANestedDeliveryIsCalledByIt",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     a.ReactWith([&](const Ping& ping) {
                                       if (ping.value == 1) observers.Fire(10);
                                       // The opposite order to the previous rule: B is removed
                                       // when the nested delivery has already begun. Firing 1
                                       // gives "A:1" and then "A:10"; B goes at that point but is
                                       // still in both views, so "B:10" and "B:1" follow. Only
                                       // firing 2 goes without B.
                                       if (ping.value == 10) observers.Remove(b);
                                     });
                                   },
                                   {"A:1", "A:10", "B:10", "B:1"},
                                   {"A:2"}},
                          RuleCase{"ReAddedDuringDeliveryWaitsAtTheEnd",
                                   [](Observers& observers, Listener& a, Listener& b, Listener&) {
                                     observers.Add(a);
                                     observers.Add(b);
                                     a.ReactWith([&](const Ping& ping) {
                                       if (ping.value != 1) return;
                                       observers.Remove(b);
                                       // The new registration counts as an addition, so the
                                       // running delivery calls B once through the old one and not
                                       // a second time. The next delivery finds B once, behind A.
                                       observers.Add(b);
                                     });
                                   },
                                   {"A:1", "B:1"},
                                   {"A:2", "B:2"}})),
    [](const auto& info) {
      // Every rule occurs once per mechanism, so the prefix keeps the test names unique, as in
      // Bus_RemovedSelfIsNotCalledAgain and Event_RemovedSelfIsNotCalledAgain.
      const char* mechanism = std::get<Mechanism>(info.param) == Mechanism::kBus ? "Bus" : "Event";
      return std::string(mechanism) + "_" + std::get<RuleCase>(info.param).name;
    });

}  // namespace
}  // namespace fl::test
