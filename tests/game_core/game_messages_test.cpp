/*
 * Pins down the shape of the message records and their passage through the bus. The first half
 * works at compile time: static assertions and designated initialisers stop the build when a
 * record loses its value semantics or its field names and order. The tests then check enumerator
 * values and defaults, and publish records on a real MessageBus to small receivers that note what
 * arrived. Publish calls the handlers before it returns, so results are read straight after it.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/game_messages.hpp"
#include "game/core/message_bus.hpp"

namespace fl::test {
namespace {

namespace GM = GameMessages;

// Folds the four checks over all the records given; one failing record makes the whole value
// false, and the assertion does not say which. To find it, split the list. The move must not throw
// because a std::vector then moves its elements when it grows instead of copying them.
template <class... Records>
constexpr bool kAreCopyableValues = ((std::is_default_constructible_v<Records> &&
                                      std::is_copy_constructible_v<Records> &&
                                      std::is_copy_assignable_v<Records> &&
                                      std::is_nothrow_move_constructible_v<Records>)&&...);

// Records come from two namespaces: those with the GM prefix from GameMessages, the others from fl
// itself. A new record is covered only once it is added to one of these lists.
static_assert(
    kAreCopyableValues<GM::StartLevelRequest, GM::LevelStartedNotification,
                       GM::LevelStageCompletedNotification, GM::LevelProcessingFinished,
                       GM::LevelIndexChanged, GM::ReturnToMenuIntention, GM::GameResetedNotification,
                       GM::FightingStateChange, GM::SetMergeFieldState, GM::PlayerApproachingChest,
                       GM::EnemySpawned, GM::BackgroundStateChanged, ChestItemChoosedNotification>);
static_assert(kAreCopyableValues<SetPlayerMovement, SetEnemyMovement, PlayerInputAttack, PlayerInputBlock,
                                 EnemyInputAttack, EnemyInputBlock, PlayerDamaging, EnemyDamaging,
                                 PlayerDamage, EnemyDamage, GM::EnemyDamaged, GM::EnemyImpact,
                                 CharacterHealthChanged, PlayerDeath, EnemyDeath>);
static_assert(
    kAreCopyableValues<GM::PlayerEquipItemRequest, GM::PlayerEquipItemNotification, ReplacePlayerEquipment,
                       EnemyEquip, PlayerSetWeaponType, EnemySetWeaponType>);
static_assert(kAreCopyableValues<GM::GetMoneyRequest, GM::GetMoneyResult, GM::SpendMoneyRequest,
                                 GM::SpendMoneyResult, GM::MoneyReceivedNotification, MoneySpawned,
                                 GM::RecalculatePlayerCharacteristicsRequest, GM::PlayerCharacteristicsUpdate,
                                 GM::PlayerUpgraded>);
static_assert(
    kAreCopyableValues<GM::RewardMultiplyRequest, GM::LevelRewardsMultiplied, GM::AddLootboxesRequest,
                       GM::ExtraLootboxesAdded, GM::PlayerReviveRequest, GM::RequestRv, GM::ReviewRequest>);
static_assert(
    kAreCopyableValues<GM::RequestFatality, GM::FatalityFail, GM::FatalityRun, GM::FatalityEnd,
                       GM::TimelineBindRequest, GM::TimelineSignalMessage, GM::CameraTargetBindRequest,
                       GM::AddFightCamTargetRequest, GM::RemoveFightCamTargetRequest, GM::CharacterSpawned>);
static_assert(kAreCopyableValues<GM::ItemPlaced, GM::ItemMerged, GM::Merged, GM::SkillCardsAdded,
                                 GM::PlayerSkillRequest>);

// Designated initialisers only compile when every field is named as here and declared in this order.
constexpr PlayerDamaging kOpeningSwing{
    .start = true, .strength = 2.0f, .isCrit = true, .ignoreBlock = false, .multiplier = 1.5f};
// Being constexpr, these constants also require the records to be literal types, with members that
// can be built at compile time.
constexpr EnemySetWeaponType kEnemyGun{
    .weaponType = 4, .isGun = true, .shieldSetup = false, .hasShield = true, .owner = nullptr};
constexpr GM::LevelStageCompletedNotification kStageDone{.StageIndex = 2, .Stage = nullptr, .Result = true};
// The braces turn a plain number into the enumeration without a cast, which C++17 allows for
// enumerations with a fixed underlying type.
constexpr GM::FatalityRun kFatality{
    .moneyFactor = 3.0f, .fatalityType = FatalityTypes{2}, .isFatalityFirst = true};
// Reads one field back from each constant during compilation, so a wrong value stops the build as
// well.
static_assert(kOpeningSwing.multiplier == 1.5f && kEnemyGun.weaponType == 4 && kStageDone.Result &&
              kFatality.isFatalityFirst);

// Pins the numbers and not just the names. An enumerator inserted after REQUESTED, for example,
// would push CANCELED from 2 to 3 and fail here although all code using the names still compiled.
TEST(GameMessages, EnumerationValues) {
  using Revive = GM::PlayerReviveRequest::ReviveRequestStatus;
  using Review = GM::ReviewRequest::RequestStatus;
  // Holds plain integers so that values of three unrelated enumerations fit in one table.
  struct Case {
    const char* name;
    int value;
    int expected;
  };
  const std::vector<Case> cases = {
      {"OFFERED", static_cast<int>(Revive::OFFERED), 0},
      {"REQUESTED", static_cast<int>(Revive::REQUESTED), 1},
      {"CANCELED", static_cast<int>(Revive::CANCELED), 2},
      {"APPROVED", static_cast<int>(Revive::APPROVED), 3},
      {"FINISHED_SUCCESSFULLY", static_cast<int>(Revive::FINISHED_SUCCESSFULLY), 4},
      {"FINISHED_WITH_ERROR", static_cast<int>(Revive::FINISHED_WITH_ERROR), 5},
      {"review REQUESTED", static_cast<int>(Review::REQUESTED), 0},
      {"review ACCEPTED", static_cast<int>(Review::ACCEPTED), 1},
      {"review DECLINED", static_cast<int>(Review::DECLINED), 2},
      {"NoFatalityOnWeapon", static_cast<int>(GM::FatalityFailReason::NoFatalityOnWeapon), 0},
      {"UserMiss", static_cast<int>(GM::FatalityFailReason::UserMiss), 1},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, which would otherwise show only two numbers.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value, c.expected);
  }
}

// A record made without arguments must be usable as it is: amounts start at zero, flags at false,
// pointers at null and factors at one, since a factor of zero would wipe out whatever it
// multiplies.
TEST(GameMessages, DefaultsAreNeutral) {
  // A const object without an initialiser compiles only if the record's members have defaults of
  // their own, so this line is itself a check.
  const PlayerDamage damage;
  EXPECT_EQ(damage.amount, 0.0f);
  EXPECT_EQ(damage.point, Vector3(0.0f));
  EXPECT_TRUE(damage.damageTag.empty());
  EXPECT_EQ(static_cast<int>(damage.damageType), 0);
  EXPECT_FALSE(damage.ignoreBlock);
  EXPECT_EQ(damage.forceMultiplier, 1.0f);
  EXPECT_EQ(EnemyDamage{}.forceMultiplier, 1.0f);
  EXPECT_EQ(EnemyDamaging{}.multiplier, 1.0f);

  const GM::PlayerReviveRequest revive;
  EXPECT_EQ(revive.Status, GM::PlayerReviveRequest::ReviveRequestStatus::OFFERED);
  EXPECT_FALSE(revive.IsFree);

  EXPECT_EQ(GM::PlayerEquipItemNotification{}.item, nullptr);
  EXPECT_FALSE(GM::StartLevelRequest{}.isBonusLevelRequested);
  EXPECT_EQ(GM::FatalityRun{}.moneyFactor, 1.0f);
  EXPECT_EQ(GM::SkillCardsAdded{}.SkillArchetype, nullptr);
  // A callback that was not set converts to false, so a receiver can test it before calling.
  EXPECT_FALSE(GM::RequestRv{}.SuccessCallback);
  EXPECT_TRUE(GM::RequestRv{}.Placement.empty());
}

class Advertiser {
 public:
  // Calls both callbacks without testing them, so a request sent here must set both. It reports
  // the close before the reward, the reverse of their order in the record, so that the test can
  // tell call order from field order.
  void OnRequestRv(const GM::RequestRv& request) {
    placements.push_back(request.Placement);
    request.ClosedCallback(nullptr);
    request.SuccessCallback(nullptr);
  }
  std::vector<std::string> placements;
};

// The callbacks travel inside the record and write back into the sender's local list, which works
// because they run during Publish, while that list is alive.
TEST(GameMessages, RewardedVideoRequestCarriesItsCallbacks) {
  MessageBus bus;
  Advertiser advertiser;
  bus.Subscribe<GM::RequestRv>(&advertiser, &Advertiser::OnRequestRv);

  std::vector<std::string> outcomes;
  // The initialisers follow the declaration order of the fields, as C++20 requires, and not the
  // order in which the callbacks are run.
  bus.Publish(GM::RequestRv{
      .SuccessCallback =
          [&](const AdPlacementInfo* placement) {
            outcomes.push_back(placement == nullptr ? "rewarded" : "rewarded with record");
          },
      .ClosedCallback =
          [&](const AdErrorInfo* error) { outcomes.push_back(error == nullptr ? "closed" : "failed"); },
      .Placement = RvPlacements::kRevive});
  // Compares with the literal text, so a change to the value of kRevive shows up here.
  EXPECT_EQ(advertiser.placements, (std::vector<std::string>{"REVIVE"}));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"closed", "rewarded"}));
}

class SkillCharger {
 public:
  // Takes the record by value, whereas Advertiser takes a const reference; the bus accepts both
  // kinds of handler.
  void OnEnemyDamaged(GM::EnemyDamaged damaged) { received.push_back(damaged.enemyDamage); }
  std::vector<EnemyDamage> received;
};

TEST(GameMessages, NestedDamageRecordArrivesWhole) {
  MessageBus bus;
  SkillCharger charger;
  bus.Subscribe<GM::EnemyDamaged>(&charger, &SkillCharger::OnEnemyDamaged);

  // The values are chosen to stand out from the defaults, such as a forceMultiplier of 2 against
  // 1, so a field lost on the way would be noticed.
  const EnemyDamage hit{.amount = 12.0f,
                        .clampedAmount = 8.0f,
                        .point = {1.0f, 0.5f, 2.0f},
                        .damageTag = "fire sword",
                        .isCrit = true,
                        .direction = {0.0f, 0.0f, 1.0f},
                        .damageType = DamageType{1},
                        .ignoreBlock = true,
                        .forceMultiplier = 2.0f};
  bus.Publish(GM::EnemyDamaged{hit});
  bus.Publish(EnemyDamage{});  // another type: not delivered to the charger

  // A count of one shows that the bare EnemyDamage was not delivered, although the received record
  // contains that type. It also guards front(), which must not be called on an empty vector.
  ASSERT_EQ(charger.received.size(), 1u);
  const EnemyDamage& got = charger.received.front();
  EXPECT_EQ(got.amount, 12.0f);
  EXPECT_EQ(got.clampedAmount, 8.0f);
  EXPECT_EQ(got.point, Vector3(1.0f, 0.5f, 2.0f));
  EXPECT_EQ(got.damageTag, "fire sword");
  EXPECT_TRUE(got.isCrit);
  EXPECT_EQ(got.direction, Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(static_cast<int>(got.damageType), 1);
  EXPECT_TRUE(got.ignoreBlock);
  EXPECT_EQ(got.forceMultiplier, 2.0f);
}

}  // namespace
}  // namespace fl::test
