#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content_database.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/memory_preference_store.hpp"
#include "game/core/message_bus.hpp"
#include "game/core/messages/fight_messages.hpp"
#include "game/core/messages/level_messages.hpp"
#include "game/levels/level_data.hpp"

namespace fl {
class Canvas;
class UiSystem;
}  // namespace fl

namespace fl::test {

// The shipped UI layout (content/templates/UI.json with its sprites and clips) in a gameplay-like scene:
// input, time, the UI system and a level bus. Presses go through the real pointer dispatch.
class UiScene : public ::testing::Test {
 protected:
  // `currentLevel` is the stored level index the screens see while they are built.
  explicit UiScene(int currentLevel = 2, int screenWidth = 540, int screenHeight = 960);
  ~UiScene() override;

  MessageBus& Bus();
  // The object at this path below the UI root ("Ui Container/Safe Area/Main Menu"); fails the test when
  // missing.
  Object& At(const std::string& path);
  template <class T>
  T& ComponentAt(const std::string& path) {
    T* component = At(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }

  // The centre of the element in screen pixels (origin bottom left), as the canvas lays it out.
  glm::vec2 ScreenCentre(const std::string& path);
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);
  // Press and release on the element's centre within one frame.
  void Click(const std::string& path);
  void RunFrames(int count);
  // A level of the given stage kinds ("start", "enemy", "chest", "boss", "end"), started on the bus.
  void StartLevel(const std::vector<std::string>& stages, LevelTypes type = LevelTypes::DEFAULT);
  void FinishLevel();
  Input& GetInput() { return input_.State(); }

  // What the UI posted.
  struct Posted {
    std::vector<GameMessages::StartLevelRequest> startRequests;
    int attacks = 0;
    std::vector<bool> blocks;
    void OnStart(const GameMessages::StartLevelRequest& request) { startRequests.push_back(request); }
    void OnAttack(const PlayerInputAttack&) { ++attacks; }
    void OnBlock(const PlayerInputBlock& block) { blocks.push_back(block.isBlock); }
  };
  Posted posted_;

  MemoryPreferenceStore store_;
  // Loaded once for the whole test binary and never changed by a test.
  const assets::ContentDatabase& content_;
  Scene scene_;
  InputSystem input_;
  UiSystem* ui_ = nullptr;
  Object* root_ = nullptr;
  Canvas* canvas_ = nullptr;
  std::unique_ptr<LevelData> level_;
};

}  // namespace fl::test
