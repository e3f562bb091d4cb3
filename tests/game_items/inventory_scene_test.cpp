/*
 * Runs the inventory inside a gameplay scene, from the installer that binds it to the messages
 * about new skill cards. The store and the clock are bound to the scene's systems first; loading
 * the scene then makes the installer bind the database and an inventory already filled from the
 * store. Additions to that inventory reach the events service, which posts a message on the
 * level's bus for kinds below its root kind. The last test repeats the whole setup on a real data
 * folder to show that a save carries over to a second run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content_fixtures.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/core/game_level.hpp"
#include "game/core/game_messages.hpp"
#include "game/items/inventory.hpp"
#include "game/items/inventory_events_service.hpp"
#include "game/items/presets_installer.hpp"
#include "item_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

// Stands in for a listener on the message bus and keeps what it receives in order of arrival.
struct SkillCardsJournal {
  std::vector<std::pair<const InventoryItemArchetype*, int>> seen;
  void On(const GameMessages::SkillCardsAdded& message) {
    seen.emplace_back(message.SkillArchetype, message.Count);
  }
};

// A gameplay scene with the level, the presets installer and the inventory events service.
std::shared_ptr<SceneDescription> Gameplay(const ItemsDatabase* database,
                                           const InventoryItemArchetype* skillsRoot) {
  // The pointers are captured by value because this function runs later, when the scene is loaded.
  // What they point to has to live until then and for as long as the scene uses it.
  return std::make_shared<FunctionSceneDescription>("Gameplay", [=](Scene& scene) {
    Object& level = scene.CreateObject("Level");
    level.AddComponent<GameLevel>();
    auto& presets = level.AddComponent<PresetsInstaller>();
    // A null database leaves the reference unset, which is how a test gets an installer that
    // cannot bind.
    if (database) presets.itemsDatabase = assets::AssetRef<ItemsDatabase>("Items Database", database);
    scene.CreateObject("Inventory Events").AddComponent<InventoryEventsService>().skillArchetype =
        assets::AssetRef<InventoryItemArchetype>("Skills", skillsRoot);
  });
}

class GameplayInventory : public testing::Test {
 protected:
  GameplayInventory() {
    // Both bindings have to be in place before a test loads the scene, since the inventory is
    // created and filled during that load.
    scene_.Systems().Bind<PreferenceStore>(store_);
    scene_.Systems().Bind<WallClock>(clock_);
  }
  // Clears the scene's objects while the store, the clock and the kinds still exist; members are
  // destroyed only after this body has run.
  ~GameplayInventory() override { scene_.DestroyAllObjects(); }

  test::ItemKinds kinds_;
  ItemsDatabase database_ = kinds_.Database();
  MemoryPreferenceStore store_;
  FakeWallClock clock_;
  Scene scene_;
};

TEST_F(GameplayInventory, InstallerBindsTheDatabaseAndTheLoadedInventory) {
  // Has to be stored before the scene is loaded, because the test never calls Load on the
  // inventory itself.
  store_.SetString("INVENTORY", R"({"Data":["{\"Count\":3,\"ArchetypeId\":7}"]})");
  scene_.Load(*Gameplay(&database_, &kinds_.skills));
  // Comparing addresses shows that the database is bound as the same object, not as a copy.
  EXPECT_EQ(&scene_.Services().Resolve<ItemsDatabase>(), &database_);
  const Inventory& inventory = scene_.Services().Resolve<Inventory>();
  ASSERT_EQ(inventory.Items().size(), 1u);
  EXPECT_EQ(inventory.Items()[0].Archetype(), &kinds_.asteroid);
  EXPECT_EQ(inventory.Items()[0].Count(), 3);
}

TEST_F(GameplayInventory, InstallerWithoutDatabaseRefusesToBind) {
  EXPECT_THROW(scene_.Load(*Gameplay(nullptr, &kinds_.skills)), di::BindingError);
}

TEST_F(GameplayInventory, SkillCardAdditionsArePostedAndPerksAreNot) {
  scene_.Load(*Gameplay(&database_, &kinds_.skills));
  SkillCardsJournal journal;
  // Subscribing has to wait until the scene is loaded, as the level that owns the bus is created
  // there.
  GameLevel::Instance()->MessagesBus().Subscribe<GameMessages::SkillCardsAdded>(&journal,
                                                                                &SkillCardsJournal::On);
  Inventory& inventory = scene_.Services().Resolve<Inventory>();
  inventory.AddItem({&kinds_.asteroid, 2});
  inventory.AddItem({&kinds_.luckyCoin});
  inventory.AddItem({&kinds_.asteroid, 3});
  inventory.AddItem({&kinds_.skills});  // the root itself is no skill card
  // The messages carry the units of each addition, 2 and 3, and not the total of 5. The coin is
  // missing because it is a perk.
  const decltype(journal.seen) expected = {{&kinds_.asteroid, 2}, {&kinds_.asteroid, 3}};
  EXPECT_EQ(journal.seen, expected);

  // Turning the service off and on again does not subscribe it twice.
  Object& events = scene_.FindObjectOfType<InventoryEventsService>()->GetObject();
  events.SetActive(false);
  events.SetActive(true);
  // The journal holds two messages so far, so a service subscribed twice would bring it to four
  // instead of three.
  inventory.AddItem({&kinds_.tornado, 1});
  EXPECT_EQ(journal.seen.size(), 3u);
  EXPECT_EQ(journal.seen.back(),
            std::make_pair(static_cast<const InventoryItemArchetype*>(&kinds_.tornado), 1));
}

// Two runs of the game, one after the other, on the same data folder and content.
TEST(InventoryAcrossRuns, SecondRunSeesWhatTheFirstSaved) {
  const test::TempDir temp;
  const std::filesystem::path contentDir = test::CopyGameItemContent(temp.Path());
  const std::filesystem::path dataDir = temp.Path() / "data";
  SystemWallClock clock;

  // Builds content, store and scene anew for each run, so only the files in the two folders
  // connect the runs. The scene is declared after the content and the store it uses and is
  // therefore destroyed before them.
  auto run = [&](const std::function<void(Inventory&, const assets::ContentDatabase&)>& play) {
    const assets::ContentDatabase content(test::ItemRegistry(), contentDir);
    SqlitePreferenceStore store(dataDir);
    Scene scene;
    scene.Systems().Bind<PreferenceStore>(store);
    scene.Systems().Bind<WallClock>(clock);
    const auto& database = content.Get<ItemsDatabase>(ItemsDatabase::kResourceName);
    scene.Load(*Gameplay(&database, &content.Get<InventoryItemArchetype>("Skill Cards")));
    play(scene.Services().Resolve<Inventory>(), content);
    scene.DestroyAllObjects();
  };

  // The two additions of the rage card join into one entry of 5 in first place, with the coin
  // second.
  run([](Inventory& inventory, const assets::ContentDatabase& content) {
    EXPECT_TRUE(inventory.Items().empty());
    inventory.AddItem({&content.Get<InventoryItemArchetype>("Rage Card"), 3});
    inventory.AddItem({&content.Get<InventoryItemArchetype>("Lucky Coin Perk"), 1});
    inventory.AddItem({&content.Get<InventoryItemArchetype>("Rage Card"), 2});
    inventory.Save();
  });
  run([](Inventory& inventory, const assets::ContentDatabase& content) {
    // A failing ASSERT here leaves only this lambda, so the scene's objects are still destroyed
    // afterwards.
    ASSERT_EQ(inventory.Items().size(), 2u);
    // The content was loaded again, so the entry has to point to this run's kind object, found
    // through the saved id.
    EXPECT_EQ(inventory.Items()[0].Archetype(), &content.Get<InventoryItemArchetype>("Rage Card"));
    EXPECT_EQ(inventory.Items()[0].Count(), 5);
    EXPECT_EQ(inventory.Items()[1].Archetype(), &content.Get<InventoryItemArchetype>("Lucky Coin Perk"));
    EXPECT_EQ(inventory.Items()[1].Count(), 1);
  });
}

}  // namespace
}  // namespace fl
