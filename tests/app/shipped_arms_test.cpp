/*
 * Builds the shipped items and characters in a bare scene and checks that their components are
 * wired for fighting. ShippedTemplates supplies the scene and the two build helpers, and the
 * parameterised fixtures add a table of item kinds or characters on top. The tests read the fields
 * of freshly instantiated objects and run no frames, so they guard the content data and not how a
 * fight plays out. References to other assets are compared by address against the same content
 * database that the objects were built from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_content.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/time/wall_clock.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/damage_feedback.hpp"
#include "game/combat/equipper.hpp"
#include "game/combat/item_magnet.hpp"
#include "game/combat/item_medkit.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/combat/particle_damage.hpp"
#include "game/core/character_layers.hpp"
#include "game/items/item_object.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/shipped_game_content.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::app {
namespace {

const assets::ContentDatabase& Shipped() {
  return test::ShippedGameContent();
}

// A scene to build shipped templates in: items and characters carry colliders.
class ShippedTemplates : public testing::Test {
 protected:
  // Time and physics are attached before anything is built, so the instantiated components find
  // both in their scene.
  ShippedTemplates() {
    TimeSystems::Attach(scene_, std::make_unique<FakeWallClock>());
    physics::PhysicsWorld::Attach(scene_);
  }

  Object& BuildItem(const std::string& kind) {
    // Looks up the item kind and builds the template it points to; a kind without a template would
    // be dereferenced as null here.
    return scene_.Instantiate(*Shipped().Get<ItemObject>(kind).itemTemplate);
  }
  Object& BuildCharacter(const std::string& name) {
    return scene_.Instantiate(Shipped().Get<assets::TemplateAsset>(name));
  }

  // Owns each object the helpers build, so their references hold until the test ends, and each
  // test starts with an empty scene.
  Scene scene_;
};

// Walks up the chain of parents and tells whether it meets root. The walk starts at the parent, so
// a transform does not count as being below itself.
bool IsBelow(const Transform& transform, const Transform& root) {
  for (const Transform* at = transform.Parent(); at; at = at->Parent()) {
    if (at == &root) return true;
  }
  return false;
}

TEST_F(ShippedTemplates, EveryEquipableKindButTheMedkitIsAWeaponThatSweepsPointsOfItsOwnAndFliesWhenThrown) {
  // Goes through the content instead of a fixed list, so a newly added equipable kind is held to
  // these rules too.
  for (const ItemObject* kind : Shipped().GetAll<ItemObject>()) {
    if (!kind->equipable || kind->itemName == "Medkit") continue;
    // Adds the item's name to each failure inside this pass of the loop, since the checks
    // themselves do not mention it.
    SCOPED_TRACE(kind->itemName);
    Object& item = BuildItem(kind->name);
    const auto* weapon = item.GetComponent<ItemWeapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_GT(weapon->damageAmount, 0.f);
    EXPECT_NE(weapon->weaponType, 0) << "bare fists are no item";
    // Fatal when empty, because the loop below would otherwise pass without checking a single
    // point.
    ASSERT_FALSE(weapon->collisionPoints.empty());
    // A point outside the item's own hierarchy would not move with the weapon, and its sweep would
    // miss the blade.
    for (const Transform* point : weapon->collisionPoints) EXPECT_TRUE(IsBelow(*point, item.GetTransform()));
    EXPECT_GE(weapon->collisionRadius, 0.08f);
    EXPECT_LE(weapon->collisionRadius, 0.12f);
    EXPECT_NE(weapon->impactEffect, nullptr);
    EXPECT_GT(weapon->equippedScale, 0.f);
    // Thrown off when the holder dies, it falls on its collider; until then the collider is off, so sweeps
    // and the merge field never meet it.
    const auto colliders = item.GetComponentsInChildren<physics::Collider>(true);
    // An empty list would let the next loop pass unnoticed, and the thrown item would have nothing
    // to land on.
    ASSERT_FALSE(colliders.empty());
    for (const physics::Collider* collider : colliders) EXPECT_FALSE(collider->Enabled());
    EXPECT_EQ(item.Layer(), 0);
  }
}

TEST_F(ShippedTemplates, TheMedkitHealsAtOnceAndIsNoWeapon) {
  Object& medkit = BuildItem("Medkit");
  EXPECT_EQ(medkit.GetComponent<ItemWeapon>(), nullptr);
  const auto* kit = medkit.GetComponent<ItemMedkit>();
  ASSERT_NE(kit, nullptr);
  EXPECT_GT(kit->healthAddPercents, 0.f);
  EXPECT_NE(kit->effectTemplate, nullptr);
}

TEST_F(ShippedTemplates, TheMagnetIsAWeakWeaponThatStealsTheEnemysOwn) {
  Object& magnet = BuildItem("Magnet");
  const auto* weapon = magnet.GetComponent<ItemWeapon>();
  const auto* steal = magnet.GetComponent<ItemMagnet>();
  ASSERT_NE(weapon, nullptr);
  ASSERT_NE(steal, nullptr);
  // The magnet has to refer to the weapon on this very instance, not to one on the template or on
  // another item.
  EXPECT_EQ(steal->itemWeapon, weapon);
  EXPECT_EQ(weapon->weaponType, 1);
  // Compared with the Wooden Club's damage instead of a fixed number, so both can be rebalanced as
  // long as the magnet stays weaker.
  EXPECT_LT(weapon->damageAmount, BuildItem("Wooden Club").GetComponent<ItemWeapon>()->damageAmount);
}

// What one equipment kind must be to fight as its kind.
struct ArmsCase {
  const char* name;
  const char* kind;
  // Kinds in the table share a number by how they are held: 1 for one-handed arms, 4 for
  // two-handed ones, 2 for the pistol and rifle, 3 for the flamethrower and 5 for shields. Bare
  // fists are 0.
  int weaponType;
  bool isGun;
  bool isShield;
  // Null for kinds that fire no bullets, which skips the projectile checks. That includes the
  // flamethrower, although it is a gun.
  const char* projectile;  // guns that fire bullets
  DamageType damageType;
  const char* damageEffect;  // null: none
};
void PrintTo(const ArmsCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "kind", c.kind, "weaponType", c.weaponType, "isGun", c.isGun,
                    "isShield", c.isShield);
}

// The base already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ShippedArms : public ShippedTemplates, public testing::WithParamInterface<ArmsCase> {};

TEST_P(ShippedArms, FightAsTheirKind) {
  const ArmsCase& arms = GetParam();
  Object& item = BuildItem(arms.kind);
  const auto* weapon = item.GetComponent<ItemWeapon>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->weaponType, arms.weaponType);
  EXPECT_EQ(weapon->isGun, arms.isGun);
  EXPECT_EQ(weapon->isShield, arms.isShield);
  EXPECT_EQ(weapon->damageType, arms.damageType);
  if (arms.damageEffect) {
    ASSERT_NE(weapon->damageEffect, nullptr);
    // Both sides must be the one asset in the database, so an equal copy under another name would
    // fail.
    EXPECT_EQ(weapon->damageEffect, &Shipped().Get<assets::TemplateAsset>(arms.damageEffect));
  } else {
    EXPECT_EQ(weapon->damageEffect, nullptr);
  }
  if (arms.projectile) {
    EXPECT_EQ(weapon->projectile, &Shipped().Get<assets::TemplateAsset>(arms.projectile));
    ASSERT_NE(weapon->projectileSpawnPoint, nullptr);
    // The spawn point has to belong to the item, so that bullets leave from wherever the weapon is
    // being held.
    EXPECT_TRUE(IsBelow(*weapon->projectileSpawnPoint, item.GetTransform()));
    EXPECT_NE(weapon->muzzleflashEffect, nullptr);
  }
  if (arms.isGun) {
    // A magazine that empties and reloads, swung as a one-handed weapon meanwhile.
    EXPECT_GT(weapon->baseAmmoCount, 0);
    EXPECT_GT(weapon->reloadTime, 0.f);
    EXPECT_EQ(weapon->noAmmoWeaponType, 1);
  } else {
    // Arms that are not guns must have no magazine at all, so a stray ammo count in their data is
    // caught.
    EXPECT_EQ(weapon->baseAmmoCount, 0);
  }
}

// Each row names the case, then the shipped kind, followed by the values expected on its weapon. A
// new kind needs its own row here, as the sweep over all equipable kinds does not check these
// values.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShippedArms,
    testing::Values(
        ArmsCase{"woodenClub", "Wooden Club", 1, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"stoneHammer", "Stone Hammer", 1, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"sword", "Sword", 1, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"axe", "Axe", 1, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"spear", "Spear", 1, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"fireSword", "Fire Sword", 1, false, false, nullptr, DamageType::Fire, "Burning"},
        ArmsCase{"greatSword", "Great Sword", 4, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"battleAxe", "Battle Axe", 4, false, false, nullptr, DamageType::Default, nullptr},
        ArmsCase{"pistol", "Pistol", 2, true, false, "Bullet", DamageType::Default, nullptr},
        ArmsCase{"rifle", "Rifle", 2, true, false, "Frost Bullet", DamageType::Default, nullptr},
        ArmsCase{"flamethrower", "Flamethrower", 3, true, false, nullptr, DamageType::Fire, "Burning"},
        ArmsCase{"roundShield", "Round Shield", 5, false, true, nullptr, DamageType::Default, nullptr},
        ArmsCase{"ironShield", "Iron Shield", 5, false, true, nullptr, DamageType::Default, nullptr},
        ArmsCase{"magnet", "Magnet", 1, false, false, nullptr, DamageType::Default, nullptr}),
    test::ByName{});

// It shoots like a gun (one burst at the clip's shoot event) and streams instead of firing bullets.
TEST_F(ShippedTemplates, TheFlamethrowerStreamsBurningParticlesThatCollide) {
  Object& flamethrower = BuildItem("Flamethrower");
  // The jet may sit on a child object, so the search covers the hierarchy; the weapon must then
  // point to that same component.
  const auto* jet = flamethrower.GetComponentInChildren<ParticleDamage>();
  ASSERT_NE(jet, nullptr);
  EXPECT_EQ(flamethrower.GetComponent<ItemWeapon>()->particleDamage, jet);
  ASSERT_NE(jet->collisionParticles, nullptr);
  // The particles and the damage component have to share one object.
  EXPECT_EQ(&jet->collisionParticles->GetObject(), &jet->GetObject());
  EXPECT_EQ(jet->damageType, DamageType::Fire);
  EXPECT_EQ(jet->damageEffect, &Shipped().Get<assets::TemplateAsset>("Burning"));
  EXPECT_GT(jet->TotalParticles(), 0);
}

TEST_F(ShippedTemplates, TwoHandedWeaponsHitHarderThanAnyOneHanded) {
  // Starts at zero and rises to the highest damage among the one-handed kinds listed. Each
  // two-handed kind must then beat that maximum strictly, so a tie fails.
  float strongestOneHanded = 0.f;
  for (const char* kind : {"Wooden Club", "Stone Hammer", "Sword", "Axe", "Spear", "Fire Sword"}) {
    strongestOneHanded =
        std::max(strongestOneHanded, BuildItem(kind).GetComponent<ItemWeapon>()->damageAmount);
  }
  for (const char* kind : {"Great Sword", "Battle Axe"})
    EXPECT_GT(BuildItem(kind).GetComponent<ItemWeapon>()->damageAmount, strongestOneHanded) << kind;
}

// One shipped character template and its side.
struct FighterCase {
  const char* name;
  const char* character;
  bool isEnemy;
};
void PrintTo(const FighterCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "character", c.character, "isEnemy", c.isEnemy);
}

class ShippedFighterArms : public ShippedTemplates, public testing::WithParamInterface<FighterCase> {};

// Starts with the parts both sides share, then leaves early for the player, because only enemies
// carry fists.
TEST_P(ShippedFighterArms, CarryAHitColliderOnTheirSidesLayerHandsToHoldWithAndHitFeedback) {
  Object& root = BuildCharacter(GetParam().character);
  const auto* controller = root.GetComponent<PlayerController>();
  const auto* skeleton = root.GetComponent<Skeleton>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(controller->IsEnemy(), GetParam().isEnemy);
  // The layer tells the two sides apart, so an enemy on the player's layer would be found by the
  // wrong sweeps.
  EXPECT_EQ(root.Layer(), GetParam().isEnemy ? kEnemyLayer : kPlayerLayer);

  // The opponent's weapon sweeps the hit collider: a trigger around the whole figure, on the root.
  const auto* hit = dynamic_cast<const physics::CapsuleCollider*>(controller->attachedCollider);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->GetObject(), &root);
  EXPECT_TRUE(hit->IsTrigger());
  EXPECT_TRUE(hit->Enabled());
  // This is the way back from a struck collider to its fighter, so the search has to end at this
  // controller.
  EXPECT_EQ(hit->GetObject().GetComponentInParent<PlayerController>(), controller);

  const auto* equipper = root.GetComponent<Equipper>();
  ASSERT_NE(equipper, nullptr);
  EXPECT_EQ(equipper->playerEquip, !GetParam().isEnemy);
  // The pivots must be the skeleton's own hand bones, so that held items follow the animation:
  // weapons in the right hand, shields in the left.
  EXPECT_EQ(equipper->oneHandedPivot, skeleton->GetBoneTransform(HumanBone::RightHand));
  EXPECT_EQ(equipper->shieldPivot, skeleton->GetBoneTransform(HumanBone::LeftHand));

  const auto* feedback = root.GetComponent<DamageFeedback>();
  ASSERT_NE(feedback, nullptr);
  EXPECT_NE(feedback->feedback, nullptr);
  EXPECT_EQ(feedback->isEnemy, GetParam().isEnemy);
  EXPECT_EQ(feedback->damageParticles, &Shipped().Get<assets::TemplateAsset>("Hit Sparks"));
  // A steady burn hurts without a flash and a knock-back every frame.
  EXPECT_EQ(feedback->ignoreDamageTags, std::vector<std::string>{"Fire"});
  // Set in two places, since the feedback and the controller each keep their own list of ignored
  // tags.
  EXPECT_EQ(controller->noDamageMoveTags, std::vector<std::string>{"Fire"});

  if (!GetParam().isEnemy) {
    EXPECT_EQ(equipper->fists, nullptr) << "the player fights with what it takes from the field";
    return;
  }
  // An enemy's bare fists: they land with the right hand, and stay on the body when it dies.
  const ItemWeapon* fists = equipper->fists;
  // Fatal, because every line below reads through this pointer.
  ASSERT_NE(fists, nullptr);
  EXPECT_TRUE(IsBelow(fists->GetTransform(), root.GetTransform()));
  EXPECT_EQ(fists->weaponType, 0);
  EXPECT_FLOAT_EQ(fists->damageAmount, 10.f);
  EXPECT_TRUE(fists->persistent);
  // Exactly one point, the right hand bone, so a punch is swept along the path of that hand.
  EXPECT_EQ(fists->collisionPoints,
            std::vector<Transform*>{skeleton->GetBoneTransform(HumanBone::RightHand)});
  EXPECT_NE(fists->impactEffect, nullptr);
}

// One row per shipped fighter: the player and the five enemy templates. The last value decides the
// expected layer and whether fists are required.
INSTANTIATE_TEST_SUITE_P(Characters, ShippedFighterArms,
                         testing::Values(FighterCase{"player", "Player", false},
                                         FighterCase{"enemy", "Enemy", true},
                                         FighterCase{"bonusEnemy", "Bonus Enemy", true},
                                         FighterCase{"bruteBoss", "Brute Boss", true},
                                         FighterCase{"shadowBoss", "Shadow Boss", true},
                                         FighterCase{"warlordBoss", "Warlord Boss", true}),
                         test::ByName{});

}  // namespace
}  // namespace fl::app
