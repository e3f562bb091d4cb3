/*
 * Checks what a tile shows for the weapon on it: a row of damage labels, a level label and a
 * reload icon. A stub weapon supplies the damage figures and the reload state, which the tests
 * change between frames to see the tile follow. The fixture's helpers read back tile 0, where
 * those items are put. The layout suite compares label order, text and position. The last test
 * loads the shipped field from the content directory instead of using the fixture's field.
 */
#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_content.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_label.hpp"
#include "field_fixture.hpp"
#include "game/merge/damage_info.hpp"
#include "game/merge/merge_field_content.hpp"
#include "game/merge/weapon_display.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/source_dir.hpp"

namespace fl {
// Declared in the namespace of DamageType, because GoogleTest finds PrintTo through the argument's
// namespace; elsewhere a failed comparison would print raw bytes or numbers.
void PrintTo(DamageType type, std::ostream* os) {
  // Indexed by the enumerator's value, so the names must keep the enum's order, and a new damage
  // type needs an entry here or the lookup runs past the end.
  static const char* const kNames[] = {"Default", "Fire", "Frost", "Electric"};
  *os << kNames[static_cast<int>(type)];
}
}  // namespace fl

namespace fl::test {
namespace {

// A weapon as the tile sees it: set damage figures and a reload the test drives.
class StubWeapon : public Component, public WeaponDisplay {
 public:
  // A type missing from the map deals 0 damage.
  std::map<DamageType, float> damage;
  bool reloading = false;
  // The scene time at which the reload ends, not a duration: tests set it to Now() plus the
  // seconds wanted.
  float reloadedTime = 0.f;

  float GetDamage(DamageType type) const override {
    // Looks the type up without operator[], which would insert a zero entry and cannot be used in
    // a const method.
    const auto found = damage.find(type);
    return found == damage.end() ? 0.f : found->second;
  }
  bool IsReloading() const override { return reloading; }
  float ReloadedTime() const override { return reloadedTime; }
};

class TileDisplayTest : public FieldFixture {
 protected:
  // An item put on tile 0, with a weapon when `damage` is given.
  ItemCraft& PutItem(bool equipable, const std::map<DamageType, float>* damage,
                     const ItemAutoUpgrade* table) {
    ItemCraft& item = Spawn(Kind(equipable ? "Weapon" : "Element", equipable, table));
    // Null means no weapon at all, while an empty map means a weapon that deals nothing. The
    // weapon is added before Place, so the tile can find it when the item arrives.
    if (damage) item.GetObject().AddComponent<StubWeapon>().damage = *damage;
    field_->Place(item, Tile(0), true);
    scene_.RunFrame();
    return item;
  }
  ItemCraft& PutWeapon(const std::map<DamageType, float>& damage, const ItemAutoUpgrade* table = nullptr) {
    return PutItem(true, &damage, table);
  }

  DamageInfo& Label(DamageType type) {
    for (DamageInfo* info : Tile(0).damageInfos) {
      if (info->damageType == type) return *info;
    }
    // Throws instead of returning null, so a missing label ends the test with a clear message.
    throw std::logic_error("the tile has no label of that type");
  }
  // The shown labels' types, left to right.
  std::vector<DamageType> Shown() {
    std::vector<DamageInfo*> shown;
    for (DamageInfo* info : Tile(0).damageInfos) {
      // Tiles keep their labels and switch the unused ones off, so hidden labels are filtered out
      // here.
      if (info->GetObject().ActiveSelf()) shown.push_back(info);
    }
    // Sorted by position, because the tile's list runs from Electric to Default, the reverse of
    // the row on screen.
    std::sort(shown.begin(), shown.end(), [](const DamageInfo* a, const DamageInfo* b) {
      return a->GetTransform().LocalPosition().x < b->GetTransform().LocalPosition().x;
    });
    std::vector<DamageType> types;
    for (const DamageInfo* info : shown) types.push_back(info->damageType);
    return types;
  }
  bool ReloadIconShown() { return Tile(0).reloadIcon->ActiveSelf(); }
  TextLabel& LevelText() { return *Tile(0).levelText; }
  // The clock that the tile's countdown is measured against; reload ends are given in this time.
  double Now() { return scene_.GetClock().Time(); }
};

// Which labels a tile shows, left to right, with their texts.
struct ShownLabel {
  DamageType type;
  const char* text;
};
struct LayoutCase {
  const char* name;
  bool equipable;
  bool hasWeapon;
  // Ignored when hasWeapon is false, since the item then gets no weapon.
  std::map<DamageType, float> damage;
  // Expected labels from left to right; types left out must be hidden.
  std::vector<ShownLabel> shown;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "equipable", c.equipable, "hasWeapon", c.hasWeapon, "damage types",
              c.damage.size(), "shown", c.shown.size());
}

class DamageLayoutTest : public TileDisplayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DamageLayoutTest, ShowsTheDealtTypesFromTheLastLabelOnAtARunningX) {
  const LayoutCase& c = GetParam();
  // Passes null for a case without a weapon, and no upgrade table, so no level plays a part.
  PutItem(c.equipable, c.hasWeapon ? &c.damage : nullptr, nullptr);
  std::vector<DamageType> expectedTypes;
  for (const ShownLabel& label : c.shown) expectedTypes.push_back(label.type);
  EXPECT_EQ(Shown(), expectedTypes);

  const FieldTile& tile = Tile(0);
  // Follows the same running position as the tile: the first label sits on the anchor and the next
  // ones are reckoned from it.
  glm::vec3 at = tile.damageInfoPos->LocalPosition();
  for (const ShownLabel& expected : c.shown) {
    DamageInfo& label = Label(expected.type);
    EXPECT_EQ(label.textLabel->Text(), expected.text);
    // Compared without a tolerance, so adding the widths in another order, here or in the tile,
    // could fail this through rounding.
    EXPECT_EQ(label.GetTransform().LocalPosition(), at) << expected.text;
    const bool oneCharacter = std::string(expected.text).size() == 1;
    // The step depends on the length of the text just passed. After "12" the next label stands
    // doubleCharWidth plus the interval further right, after "5" it would be singleCharWidth plus
    // the interval. Any text that is not one character long counts as double.
    at.x += (oneCharacter ? label.singleCharWidth : label.doubleCharWidth) + tile.damageInfoInterval;
  }
}

// Damage is shown rounded to a whole number, so 7.6 reads "8". A type the weapon lacks takes no
// room: with Default 10 and Frost 4, Frost comes directly after Default. The last two cases show
// that labels need both an equipable kind and a weapon.
INSTANTIATE_TEST_SUITE_P(
    Weapons, DamageLayoutTest,
    ::testing::Values(
        LayoutCase{"default only", true, true, {{DamageType::Default, 7.6f}}, {{DamageType::Default, "8"}}},
        LayoutCase{"default and fire",
                   true,
                   true,
                   {{DamageType::Default, 12.f}, {DamageType::Fire, 5.f}},
                   {{DamageType::Default, "12"}, {DamageType::Fire, "5"}}},
        LayoutCase{"every type",
                   true,
                   true,
                   {{DamageType::Default, 3.f},
                    {DamageType::Fire, 14.f},
                    {DamageType::Frost, 6.f},
                    {DamageType::Electric, 21.f}},
                   {{DamageType::Default, "3"},
                    {DamageType::Fire, "14"},
                    {DamageType::Frost, "6"},
                    {DamageType::Electric, "21"}}},
        LayoutCase{"a type the weapon lacks leaves no gap",
                   true,
                   true,
                   {{DamageType::Default, 10.f}, {DamageType::Frost, 4.f}},
                   {{DamageType::Default, "10"}, {DamageType::Frost, "4"}}},
        LayoutCase{"no damage at all", true, true, {}, {}},
        LayoutCase{"equipable item without a weapon", true, false, {}, {}},
        LayoutCase{"weapon on an element", false, true, {{DamageType::Default, 10.f}}, {}}),
    ByName{});

TEST_F(TileDisplayTest, AReloadingWeaponTakenOffTheTileTakesItsLabelsAndCountdownWithIt) {
  ItemCraft& item = PutWeapon({{DamageType::Default, 10.f}, {DamageType::Fire, 2.f}});
  auto& weapon = *item.GetObject().GetComponent<StubWeapon>();
  weapon.reloading = true;
  weapon.reloadedTime = static_cast<float>(Now()) + 2.f;
  scene_.RunFrame();
  // Makes sure labels and icon were really there; without this the emptiness checked below would
  // prove nothing.
  ASSERT_EQ(Shown().size(), 2u);
  ASSERT_TRUE(ReloadIconShown());
  // Destroys the item itself and not through the field; the tile must clear its display in the
  // next frame, while the weapon it was reading is gone.
  scene_.Destroy(item.GetObject());
  scene_.RunFrame();
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(ReloadIconShown());
  EXPECT_FALSE(LevelText().Enabled());
}

TEST_F(TileDisplayTest, AReloadedWeaponSwapsBackToItsLevel) {
  ItemCraft& item = PutWeapon({{DamageType::Default, 10.f}}, &Table(3));
  item.level = 1;
  // The level was changed behind the tile's back, so the item is placed again on the same tile to
  // refresh the label.
  field_->Place(item, Tile(0), true);
  scene_.RunFrame();
  // Stored level 1 is shown as 2, in the tile's default format.
  EXPECT_EQ(LevelText().Text(), "2 级.");
  EXPECT_FALSE(ReloadIconShown());

  auto& weapon = *item.GetObject().GetComponent<StubWeapon>();
  weapon.reloading = true;
  weapon.reloadedTime = static_cast<float>(Now()) + 2.f;
  scene_.RunFrame();
  EXPECT_TRUE(ReloadIconShown());
  EXPECT_TRUE(LevelText().Enabled());
  // The bare "2" is the countdown, with about 1.98 s left after one frame. It replaces the level
  // text, which has the same digit but keeps its suffix.
  EXPECT_EQ(LevelText().Text(), "2");

  // The flag alone ends the countdown, although reloadedTime is still almost 2 s ahead.
  weapon.reloading = false;
  scene_.RunFrame();
  EXPECT_FALSE(ReloadIconShown());
  EXPECT_TRUE(LevelText().Enabled());
  EXPECT_EQ(LevelText().Text(), "2 级.");
}

// The seconds left, frame by frame, for a reload of 2.5 s that starts as the weapon lands on the tile.
struct CountdownCheck {
  // Seconds since the reload began, in ascending order, because the test only runs forwards.
  float afterSeconds;
  const char* shown;
};

TEST_F(TileDisplayTest, TheLevelLabelCountsTheReloadDownInWholeSeconds) {
  // No upgrade table, so the level label has nothing of its own to show and is used by the
  // countdown alone.
  ItemCraft& item = PutWeapon({{DamageType::Default, 10.f}});
  auto& weapon = *item.GetObject().GetComponent<StubWeapon>();
  weapon.reloading = true;
  const double start = Now();
  weapon.reloadedTime = static_cast<float>(start + 2.5);
  // The remaining time is rounded to the nearest second: 2.0 and 1.6 s left read "2", 1.4 and 0.6
  // read "1", and 0.4 reads "0". The checks at 0.9 and 1.1 s lie on either side of 1.5 s left,
  // where the text changes, so a frame more or less does not matter.
  const std::vector<CountdownCheck> checks = {
      {0.5f, "2"}, {0.9f, "2"}, {1.1f, "1"}, {1.9f, "1"}, {2.1f, "0"}};
  for (const CountdownCheck& check : checks) {
    while (Now() < start + check.afterSeconds - 1e-6) scene_.RunFrame();
    EXPECT_TRUE(ReloadIconShown()) << check.afterSeconds;
    // Even at "0" the icon and label stay until the weapon itself says that it has reloaded.
    EXPECT_EQ(LevelText().Text(), check.shown) << check.afterSeconds;
  }
  weapon.reloading = false;
  scene_.RunFrame();
  EXPECT_FALSE(ReloadIconShown());
  // A kind without levels shows no level label once reloaded.
  EXPECT_FALSE(LevelText().Enabled());
}

TEST_F(TileDisplayTest, ANewTileStartsBlank) {
  for (FieldTile* tile : field_->allTiles) {
    EXPECT_FALSE(tile->levelText->Enabled());
    EXPECT_FALSE(tile->reloadIcon->ActiveSelf());
    // Asserted before the loop, which would pass without checking anything on an empty list.
    ASSERT_EQ(tile->damageInfos.size(), 4u);
    for (DamageInfo* info : tile->damageInfos) EXPECT_FALSE(info->GetObject().ActiveSelf());
  }
}

// The shipped field: every tile's labels in the order Electric, Frost, Fire, Default (so its row reads
// Default first), each in its colour, and a reload icon that draws a sprite.
TEST(ShippedFieldTiles, CarryTheDamageLabelsInTheirColoursAndTheReloadIcon) {
  // Reads the real content files, so a change to the shipped field can fail this test. Declared
  // before the scene and so destroyed after it, which keeps the template's asset alive while
  // objects made from it exist.
  const auto content = app::LoadGameContent(SourceDir() / "content");
  MemoryPreferenceStore store;
  Scene scene;
  TimeSystems::Attach(scene);
  physics::PhysicsWorld::Attach(scene);
  scene.Systems().Bind<PreferenceStore>(store);
  // Created before the field, as in the fixture, since the field needs the level.
  scene.CreateObject("Level").AddComponent<GameLevel>();
  // No frame runs after this, so the tiles, labels and icons must exist as soon as the template is
  // instantiated.
  scene.Instantiate(content->Get<assets::TemplateAsset>(kMergeFieldTemplate));
  const std::vector<FieldTile*> tiles = scene.FindObjectsOfType<FieldTile>(true);
  // The shipped field has nine tiles, unlike the fixture's four.
  ASSERT_EQ(tiles.size(), 9u);
  // Matched to the tile's labels by index, so the order counts as much as the colours.
  const std::vector<std::pair<DamageType, Color>> expected = {
      {DamageType::Electric, ParseHexColor("#FFE040")},
      {DamageType::Frost, ParseHexColor("#8FD8FF")},
      {DamageType::Fire, ParseHexColor("#FF8C1A")},
      {DamageType::Default, Color::White}};
  for (const FieldTile* tile : tiles) {
    ASSERT_EQ(tile->damageInfos.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const DamageInfo& info = *tile->damageInfos[i];
      EXPECT_EQ(info.damageType, expected[i].first) << i;
      EXPECT_EQ(info.textLabel->GetColor(), expected[i].second) << i;
      // The layout depends on this: a two-digit figure must move the next label further than a
      // single digit does.
      EXPECT_GT(info.doubleCharWidth, info.singleCharWidth);
      EXPECT_FALSE(info.GetObject().ActiveSelf());
    }
    ASSERT_NE(tile->reloadIcon, nullptr);
    const auto* icon = tile->reloadIcon->GetComponent<SpriteRenderer>();
    ASSERT_NE(icon, nullptr);
    // The icon is hidden until a reload, so a missing sprite would not be noticed before then.
    EXPECT_NE(icon->GetSprite(), nullptr);
    EXPECT_FALSE(tile->reloadIcon->ActiveSelf());
  }
}

}  // namespace
}  // namespace fl::test
