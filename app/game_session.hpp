#pragma once

#include <filesystem>
#include <memory>

#include "app/options.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl::app {

// One run of the game: the scene with its engine systems and the saved progress, booted and ready for frames.
class GameSession {
 public:
  GameSession(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  Scene& GetScene() { return *scene_; }
  InputSystem& Input() { return *input_; }
  PreferenceStore& Preferences() { return *preferences_; }
  const std::filesystem::path& ContentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<InputSystem> input_;
};

// Plays (windowed or headless) as the options say, with recording, replay and the state dump.
int Play(const Options& options, const std::filesystem::path& contentDir,
         const std::filesystem::path& dataDir, std::ostream& err);

}  // namespace fl::app
