#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_data.hpp"

namespace fl {

class LevelGeneratorService;
class MessageBus;
class PredefinedLevel;
class PreferenceStore;

// Owns the index of the next regular level, builds each level when a start is requested and advances the
// index when a regular level is won.
class GameplayControlService : public Component {
 public:
  static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLv";
  // The last level index there is: one below the integer limit, so the level number shown (index + 1) and
  // the generator's arithmetic on index + 1 stay in range.
  static constexpr int kMaxLevelIndex = std::numeric_limits<int>::max() - 1;

  // The next regular level to play, 0-based, kept in the preference store and advanced by this
  // service. Static, as screens and services read it: it answers for the current scene (Scene::Current()),
  // reading the store its GameplayControlService advances, so a scene without that service (a menu alone)
  // still shows the saved progress. Throws std::logic_error outside a scene or without a preference store. A
  // stored value outside 0 to kMaxLevelIndex (damaged or edited saves) reads as the nearest end of that
  // range; the start of the game reports it.
  static int CurrentLevelIndex();

  LevelData* CurrentLevelData() const { return currentLevelData_.get(); }

  // Builds the level for the stored index (a bonus level when asked) and announces its start.
  void LoadLevel(bool isBonusLevelRequested);
  // The level that index produces, built as a start would build it, without starting it: the hand-made
  // level of that index, else a generated one; a bonus level when asked.
  std::unique_ptr<LevelData> BuildLevel(int index, bool isBonusLevel) const;
  // Stops any fight and resets the game.
  void RestartGame();

  // Used in order for the first levels.
  std::vector<const PredefinedLevel*> predefinedLevels;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnStartLevelRequest(const GameMessages::StartLevelRequest& message);
  void OnReturnToMenu(const GameMessages::ReturnToMenuIntention&);
  void OnLevelProcessingFinished(const GameMessages::LevelProcessingFinished& message);
  // This service's own scene's level index and bus, whichever scene is current while it runs.
  int LevelIndex() const;
  MessageBus& Bus() const;

  LevelGeneratorService* levelGenerationService_ = nullptr;
  PreferenceStore* store_ = nullptr;
  std::unique_ptr<LevelData> currentLevelData_;
};

}  // namespace fl
