/*
 * Checks the order, removal and lifetime rules of an event that calls free functions and member
 * functions. Handlers append a line to a shared list of calls, and a test compares the whole list,
 * which shows who was called, with what text and in which order. The fixture supplies a fresh list
 * and event for each test and points the global used by the free function at that list. Several
 * tests change the handler list from inside a running Invoke, where the set of handlers is fixed
 * at the start.
 */
#include "engine/core/event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"

namespace fl {
namespace {

// A plain function carries no state, so it reaches the list through this pointer. It is set
// between SetUp and TearDown and null otherwise, so RecordFunction must not run outside an
// EventTest.
std::vector<std::string>* gFunctionCalls = nullptr;

void RecordFunction(const std::string& text) {
  gFunctionCalls->push_back("function " + text);
}

// Its methods log different texts, so the list shows which one ran. It has no Lifetime base, so a
// test must keep it alive for as long as the event may call it.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;

  void OnText(const std::string& text) { calls->push_back(name + " " + text); }
  void OnOther(const std::string& text) { calls->push_back(name + " other " + text); }
  void OnConst(const std::string& text) const { calls->push_back(name + " const " + text); }
};

// Deriving from Lifetime lets the event notice that the receiver has been destroyed, so no Remove
// call is needed first.
struct LiveListener : Lifetime {
  std::string name;
  std::vector<std::string>* calls;

  LiveListener(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void OnText(const std::string& text) { calls->push_back(name + " " + text); }
};

// Adds nothing of its own, so a pointer to its OnText has the base class type while the receiver
// has the derived type.
struct DerivedListener : Listener {};

class EventTest : public testing::Test {
 protected:
  void SetUp() override { gFunctionCalls = &calls_; }
  void TearDown() override { gFunctionCalls = nullptr; }

  std::vector<std::string> calls_;
  Event<const std::string&> event_;
};

TEST_F(EventTest, CallsHandlersInOrderOfAdding) {
  Listener a{"a", &calls_};
  Listener b{"b", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Add(&RecordFunction);
  event_.Add(&b, &Listener::OnConst);
  event_.Invoke("hi");
  EXPECT_EQ(calls_, (std::vector<std::string>{"a hi", "function hi", "b const hi"}));
}

// A handler is identified by receiver and method together: the same receiver with another method
// stays, and so does the same method on another receiver.
TEST_F(EventTest, RemoveMatchesReceiverAndMethod) {
  Listener a{"a", &calls_};
  Listener b{"b", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Add(&a, &Listener::OnOther);
  event_.Add(&b, &Listener::OnText);
  event_.Add(&RecordFunction);
  event_.Remove(&a, &Listener::OnText);
  event_.Remove(&RecordFunction);
  event_.Invoke("x");
  EXPECT_EQ(calls_, (std::vector<std::string>{"a other x", "b x"}));
}

// Each removal misses in a different way: wrong receiver, wrong method, and a function that was
// never added.
TEST_F(EventTest, RemovingAnUnknownHandlerChangesNothing) {
  Listener a{"a", &calls_};
  Listener b{"b", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Remove(&b, &Listener::OnText);
  event_.Remove(&a, &Listener::OnOther);
  event_.Remove(&RecordFunction);
  event_.Invoke("x");
  EXPECT_EQ(calls_, (std::vector<std::string>{"a x"}));
}

// Two equal entries log "a 1" twice. One Remove takes away one entry, so "2" is logged once, and
// after the second Remove "3" reaches nobody.
TEST_F(EventTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
  Listener a{"a", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Add(&a, &Listener::OnText);
  event_.Invoke("1");
  event_.Remove(&a, &Listener::OnText);
  event_.Invoke("2");
  event_.Remove(&a, &Listener::OnText);
  event_.Invoke("3");
  EXPECT_EQ(calls_, (std::vector<std::string>{"a 1", "a 1", "a 2"}));
  EXPECT_TRUE(event_.Empty());
}

// Add and Remove must convert the derived pointer in the same way, or the entry would not be found
// again.
TEST_F(EventTest, InheritedMethodsWorkThroughTheDerivedReceiver) {
  DerivedListener d;
  d.name = "d";
  d.calls = &calls_;
  event_.Add(&d, &Listener::OnText);
  event_.Invoke("1");
  event_.Remove(&d, &Listener::OnText);
  event_.Invoke("2");
  EXPECT_EQ(calls_, (std::vector<std::string>{"d 1"}));
}

// Removes itself and a later listener while the event runs.
struct Remover {
  Event<const std::string&>* event;
  Listener* later;
  std::vector<std::string>* calls;

  void OnText(const std::string& text) {
    calls->push_back("remover " + text);
    event->Remove(this, &Remover::OnText);
    event->Remove(later, &Listener::OnText);
  }
};

// Invoke works with the handlers present when it started, so "later 1" is still logged although
// the remover took that entry out before its turn. A plain receiver removed this way must
// therefore live until that Invoke returns.
TEST_F(EventTest, HandlersRemovedDuringInvokeAreCalledByThatInvokeOnly) {
  Listener first{"first", &calls_};
  Listener later{"later", &calls_};
  Remover remover{&event_, &later, &calls_};
  event_.Add(&first, &Listener::OnText);
  event_.Add(&remover, &Remover::OnText);
  event_.Add(&later, &Listener::OnText);
  event_.Invoke("1");
  event_.Invoke("2");
  EXPECT_EQ(calls_, (std::vector<std::string>{"first 1", "remover 1", "later 1", "first 2"}));
}

struct Adder {
  Event<const std::string&>* event;
  Listener* added;
  std::vector<std::string>* calls;

  void OnText(const std::string& text) {
    calls->push_back("adder " + text);
    // Were the new entry visible to the running Invoke, the log would also hold "added 1".
    event->Add(added, &Listener::OnText);
  }
};

TEST_F(EventTest, HandlersAddedDuringInvokeWaitForTheNextOne) {
  Listener added{"added", &calls_};
  Adder adder{&event_, &added, &calls_};
  event_.Add(&adder, &Adder::OnText);
  event_.Invoke("1");
  // Left in place, the adder would log "adder 2" and add the listener a second time.
  event_.Remove(&adder, &Adder::OnText);
  event_.Invoke("2");
  EXPECT_EQ(calls_, (std::vector<std::string>{"adder 1", "added 2"}));
}

// Held by a unique_ptr so that it can be destroyed between the two calls while its entry is still
// in the event.
TEST_F(EventTest, DestroyedLifetimeReceiversAreSkipped) {
  auto doomed = std::make_unique<LiveListener>("doomed", &calls_);
  LiveListener kept("kept", &calls_);
  event_.Add(doomed.get(), &LiveListener::OnText);
  event_.Add(&kept, &LiveListener::OnText);
  event_.Invoke("1");
  doomed.reset();
  event_.Invoke("2");
  EXPECT_EQ(calls_, (std::vector<std::string>{"doomed 1", "kept 1", "kept 2"}));
}

// Empty must disregard entries whose receiver is gone, even when no Invoke has run since the
// receiver was destroyed.
TEST_F(EventTest, EmptyOnceOnlyDeadReceiversRemain) {
  auto doomed = std::make_unique<LiveListener>("doomed", &calls_);
  event_.Add(doomed.get(), &LiveListener::OnText);
  EXPECT_FALSE(event_.Empty());
  doomed.reset();
  EXPECT_TRUE(event_.Empty());
}

TEST_F(EventTest, ClearRemovesEverything) {
  Listener a{"a", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Add(&RecordFunction);
  event_.Clear();
  event_.Invoke("x");
  EXPECT_TRUE(calls_.empty());
}

// The exception passes through Invoke to the caller. Removing, adding and invoking afterwards must
// behave as if the failed call had ended normally.
TEST_F(EventTest, AnExceptionFromAHandlerLeavesTheEventUsable) {
  struct Thrower {
    void OnText(const std::string&) { throw std::runtime_error("boom"); }
  } thrower;
  event_.Add(&thrower, &Thrower::OnText);
  EXPECT_THROW(event_.Invoke("x"), std::runtime_error);
  event_.Remove(&thrower, &Thrower::OnText);
  Listener a{"a", &calls_};
  event_.Add(&a, &Listener::OnText);
  event_.Invoke("y");
  EXPECT_EQ(calls_, (std::vector<std::string>{"a y"}));
}

TEST_F(EventTest, NullHandlersAreRejected) {
  Listener* nobody = nullptr;
  EXPECT_THROW(event_.Add(nobody, &Listener::OnText), std::invalid_argument);
  // The cast gives nullptr the type of a plain handler, so that this calls the one-argument form
  // of Add.
  EXPECT_THROW(event_.Add(static_cast<void (*)(const std::string&)>(nullptr)), std::invalid_argument);
}

// Both arguments must arrive in each call: 3 * 4 + 1 * 2 = 14.
TEST(EventArgsTest, PassesSeveralArguments) {
  struct Sum {
    int total = 0;
    void Add(int a, int b) { total += a * b; }
  } sum;
  Event<int, int> event;
  event.Add(&sum, &Sum::Add);
  event.Invoke(3, 4);
  event.Invoke(1, 2);
  EXPECT_EQ(sum.total, 14);
}

}  // namespace
}  // namespace fl
