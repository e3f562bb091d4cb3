/*
 * Checks that the scene's per-type lists of enabled components match what a full walk of the scene
 * finds after a change to its objects or components. A table of changes runs against a fresh small
 * scene, and both ways of getting the list, upkeep and late building, must give the same answer.
 * Results are compared as owners' names in list order, so a missing, extra or misplaced component
 * shows up directly. A last test asks for concrete types to show that their lists do not mix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

namespace fl {
namespace {

// Not derived from Component, so lists can be requested for a plain interface. The virtual
// destructor makes the type polymorphic, which the dynamic_casts below need.
struct Damageable {
  virtual ~Damageable() = default;
};
struct Crate : Component, Damageable {};
struct Barrel : Component, Damageable {};

// Roots "a" (a crate) and "p" with a child "b" (a barrel), and an inactive root "q" with a child "c" (a
// crate).
class SmallScene {
 public:
  SmallScene() {
    a.AddComponent<Crate>();
    b.AddComponent<Barrel>();
    c.AddComponent<Crate>();
    // c's crate stays enabled itself but now sits under an inactive parent, so the starting list
    // is a, b.
    q.SetActive(false);
  }

  // Members are initialised in this order: the scene before the objects it creates, and p and q
  // before the children that take their transforms. The creation order a, p, b, q, c is also what
  // the expected lists rely on.
  Scene scene;
  Object& a = scene.CreateObject("a");
  Object& p = scene.CreateObject("p");
  Object& b = scene.CreateObject("b", &p.GetTransform());
  Object& q = scene.CreateObject("q");
  Object& c = scene.CreateObject("c", &q.GetTransform());
};

// The owners' names of the listed components, in list order.
std::vector<std::string> Names(const std::vector<Damageable*>& list) {
  std::vector<std::string> names;
  // A cast across from one base to the other. The reference form throws for an object that is no
  // Component instead of yielding null.
  for (Damageable* each : list) names.push_back(dynamic_cast<Component&>(*each).GetObject().Name());
  return names;
}

// What a walk over the whole scene finds enabled.
std::vector<std::string> WalkedNames(const Scene& scene) {
  std::vector<Damageable*> enabled;
  for (Damageable* each : scene.FindObjectsOfType<Damageable>()) {
    if (dynamic_cast<Component&>(*each).IsActiveAndEnabled()) enabled.push_back(each);
  }
  return Names(enabled);
}

struct RegistryCase {
  std::string name;
  std::function<void(SmallScene&)> change;
  std::vector<std::string> enabled;  // owners' names after the change
};

void PrintTo(const RegistryCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

const std::vector<RegistryCase> kCases = {
    {"NothingChanged", [](SmallScene&) {}, {"a", "b"}},
    {"DisablingAComponent", [](SmallScene& s) { s.a.GetComponent<Crate>()->SetEnabled(false); }, {"b"}},
    {"ReenablingKeepsCreationOrder",
     [](SmallScene& s) {
       // The crate leaves the list and comes back ahead of b; appending it at the end would give
       // b, a.
       s.a.GetComponent<Crate>()->SetEnabled(false);
       s.a.GetComponent<Crate>()->SetEnabled(true);
     },
     {"a", "b"}},
    {"DeactivatingAParent", [](SmallScene& s) { s.p.SetActive(false); }, {"a"}},
    {"ActivatingAnInactiveParent", [](SmallScene& s) { s.q.SetActive(true); }, {"a", "b", "c"}},
    {"ReparentingUnderAnInactiveParent",
     [](SmallScene& s) { s.b.GetTransform().SetParent(&s.q.GetTransform()); },
     {"a"}},
    {"ReparentingOutOfAnInactiveParent",
     [](SmallScene& s) { s.c.GetTransform().SetParent(&s.p.GetTransform()); },
     {"a", "b", "c"}},
    {"DestroyingAnObjectAtTheEndOfTheFrame",
     [](SmallScene& s) {
       // Destroying only takes effect as the frame ends, so the change runs one before the list is
       // read. The child b goes with p.
       s.scene.Destroy(s.p);
       s.scene.RunFrame();
     },
     {"a"}},
    {"DestroyingOneComponent",
     [](SmallScene& s) {
       s.scene.Destroy(*s.a.GetComponent<Crate>());
       s.scene.RunFrame();
     },
     {"b"}},
    {"AddingToAnOlderObjectSortsBeforeNewerObjects",
     [](SmallScene& s) { s.a.AddComponent<Barrel>(); },
     {"a", "a", "b"}},
    {"ANewObjectComesLast",
     [](SmallScene& s) { s.scene.CreateObject("d").AddComponent<Crate>(); },
     {"a", "b", "d"}},
    {"InstantiatingATreeUnderAnInactiveParent",
     [](SmallScene& s) {
       // The barrel on f is enabled, but its ancestor q is inactive, so the list must stay a, b.
       const FunctionTemplate tree([](Scene& scene, Transform* parent) -> Object& {
         Object& root = scene.CreateObject("e", parent);
         scene.CreateObject("f", &root.GetTransform()).AddComponent<Barrel>();
         return root;
       });
       s.scene.Instantiate(tree, &s.q.GetTransform());
     },
     {"a", "b"}},
    {"LoadingASceneKeepsOnlyWhatSurvivesLoads",
     [](SmallScene& s) {
       s.scene.KeepAcrossLoads(s.b);
       s.scene.Load(FunctionSceneDescription(
           "Next", [](Scene& scene) { scene.CreateObject("g").AddComponent<Crate>(); }));
     },
     {"b", "g"}},
    {"TearingDownEverything", [](SmallScene& s) { s.scene.DestroyAllObjects(); }, {}},
};

// Each change once with the list asked for before it (kept up to date) and once asked for only after it
// (built from the scene as it is then).
class Registry : public ::testing::TestWithParam<std::tuple<RegistryCase, bool>> {};

TEST_P(Registry, ListsTheEnabledComponentsInCreationOrder) {
  const auto& [testCase, askedBefore] = GetParam();
  SmallScene s;
  if (askedBefore) {
    // An assertion that ends the test, since a wrong starting list would make the comparison after
    // the change meaningless.
    ASSERT_EQ(Names(s.scene.EnabledComponents<Damageable>()), (std::vector<std::string>{"a", "b"}));
  }
  testCase.change(s);
  EXPECT_EQ(Names(s.scene.EnabledComponents<Damageable>()), testCase.enabled);
  EXPECT_EQ(Names(s.scene.EnabledComponents<Damageable>()), WalkedNames(s.scene));
}

INSTANTIATE_TEST_SUITE_P(Changes, Registry,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Registry::ParamType>& info) {
                           // Test names must be unique within the suite, so the flag becomes part
                           // of the name, as in NothingChanged_AskedBefore.
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "_AskedBefore" : "_AskedAfter");
                         });

TEST(Registry, EachTypeHasItsOwnList) {
  SmallScene s;
  const std::vector<Crate*>& crates = s.scene.EnabledComponents<Crate>();
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_EQ(&crates[0]->GetObject(), &s.a);
  // Activating q brings in c's crate, taking the crates from one to two while the barrels stay at
  // one.
  s.q.SetActive(true);
  EXPECT_EQ(s.scene.EnabledComponents<Crate>().size(), 2u);
  EXPECT_EQ(s.scene.EnabledComponents<Barrel>().size(), 1u);
}

}  // namespace
}  // namespace fl
