#include "engine/core/event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.hpp"

namespace fl {
namespace {

std::vector<std::string>* gFunctionCalls = nullptr;

void RecordFunction(const std::string& text) {
  gFunctionCalls->push_back("function " + text);
}

struct Listener {
  std::string name;
  std::vector<std::string>* calls;

  void OnText(const std::string& text) { calls->push_back(name + " " + text); }
  void OnOther(const std::string& text) { calls->push_back(name + " other " + text); }
  void OnConst(const std::string& text) const { calls->push_back(name + " const " + text); }
};

struct LiveListener : Lifetime {
  std::string name;
  std::vector<std::string>* calls;

  LiveListener(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void OnText(const std::string& text) { calls->push_back(name + " " + text); }
};

struct DerivedListener : Listener {};

class EventTest : public testing::Test {
 protected:
  void SetUp() override { gFunctionCalls = &calls; }
  void TearDown() override { gFunctionCalls = nullptr; }

  std::vector<std::string> calls;
  Event<const std::string&> event;
};

TEST_F(EventTest, CallsHandlersInOrderOfAdding) {
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  event.Add(&a, &Listener::OnText);
  event.Add(&RecordFunction);
  event.Add(&b, &Listener::OnConst);
  event.Invoke("hi");
  EXPECT_EQ(calls, (std::vector<std::string>{"a hi", "function hi", "b const hi"}));
}

TEST_F(EventTest, RemoveMatchesReceiverAndMethod) {
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  event.Add(&a, &Listener::OnText);
  event.Add(&a, &Listener::OnOther);
  event.Add(&b, &Listener::OnText);
  event.Add(&RecordFunction);
  event.Remove(&a, &Listener::OnText);
  event.Remove(&RecordFunction);
  event.Invoke("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a other x", "b x"}));
}

TEST_F(EventTest, RemovingAnUnknownHandlerChangesNothing) {
  Listener a{"a", &calls};
  Listener b{"b", &calls};
  event.Add(&a, &Listener::OnText);
  event.Remove(&b, &Listener::OnText);
  event.Remove(&a, &Listener::OnOther);
  event.Remove(&RecordFunction);
  event.Invoke("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a x"}));
}

TEST_F(EventTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
  Listener a{"a", &calls};
  event.Add(&a, &Listener::OnText);
  event.Add(&a, &Listener::OnText);
  event.Invoke("1");
  event.Remove(&a, &Listener::OnText);
  event.Invoke("2");
  event.Remove(&a, &Listener::OnText);
  event.Invoke("3");
  EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "a 1", "a 2"}));
  EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, InheritedMethodsWorkThroughTheDerivedReceiver) {
  DerivedListener d;
  d.name = "d";
  d.calls = &calls;
  event.Add(&d, &Listener::OnText);
  event.Invoke("1");
  event.Remove(&d, &Listener::OnText);
  event.Invoke("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"d 1"}));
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

TEST_F(EventTest, HandlersRemovedDuringInvokeAreNotCalled) {
  Listener first{"first", &calls};
  Listener later{"later", &calls};
  Remover remover{&event, &later, &calls};
  event.Add(&first, &Listener::OnText);
  event.Add(&remover, &Remover::OnText);
  event.Add(&later, &Listener::OnText);
  event.Invoke("1");
  event.Invoke("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "remover 1", "first 2"}));
}

struct Adder {
  Event<const std::string&>* event;
  Listener* added;
  std::vector<std::string>* calls;

  void OnText(const std::string& text) {
    calls->push_back("adder " + text);
    event->Add(added, &Listener::OnText);
  }
};

TEST_F(EventTest, HandlersAddedDuringInvokeWaitForTheNextOne) {
  Listener added{"added", &calls};
  Adder adder{&event, &added, &calls};
  event.Add(&adder, &Adder::OnText);
  event.Invoke("1");
  event.Remove(&adder, &Adder::OnText);
  event.Invoke("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder 1", "added 2"}));
}

TEST_F(EventTest, DestroyedLifetimeReceiversAreSkipped) {
  auto doomed = std::make_unique<LiveListener>("doomed", &calls);
  LiveListener kept("kept", &calls);
  event.Add(doomed.get(), &LiveListener::OnText);
  event.Add(&kept, &LiveListener::OnText);
  event.Invoke("1");
  doomed.reset();
  event.Invoke("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"doomed 1", "kept 1", "kept 2"}));
}

TEST_F(EventTest, EmptyOnceOnlyDeadReceiversRemain) {
  auto doomed = std::make_unique<LiveListener>("doomed", &calls);
  event.Add(doomed.get(), &LiveListener::OnText);
  EXPECT_FALSE(event.Empty());
  doomed.reset();
  EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, ClearRemovesEverything) {
  Listener a{"a", &calls};
  event.Add(&a, &Listener::OnText);
  event.Add(&RecordFunction);
  event.Clear();
  event.Invoke("x");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, AnExceptionFromAHandlerLeavesTheEventUsable) {
  struct Thrower {
    void OnText(const std::string&) { throw std::runtime_error("boom"); }
  } thrower;
  event.Add(&thrower, &Thrower::OnText);
  EXPECT_THROW(event.Invoke("x"), std::runtime_error);
  event.Remove(&thrower, &Thrower::OnText);
  Listener a{"a", &calls};
  event.Add(&a, &Listener::OnText);
  event.Invoke("y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a y"}));
}

TEST_F(EventTest, NullHandlersAreRejected) {
  Listener* nobody = nullptr;
  EXPECT_THROW(event.Add(nobody, &Listener::OnText), std::invalid_argument);
  EXPECT_THROW(event.Add(static_cast<void (*)(const std::string&)>(nullptr)), std::invalid_argument);
}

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
