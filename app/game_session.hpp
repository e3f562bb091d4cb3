#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_scenes.hpp"
#include "app/options.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics_debug/physics_debug_view.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/local_advertising_service.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl::app {

// One run of the game: the scene with its engine systems and the saved progress, booted and ready for frames.
class GameSession {
 public:
  GameSession(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
              std::optional<std::filesystem::path> remoteConfigFile, SceneOptions sceneOptions = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  // Draws the scene with `renderer` from now on (the renderer must outlive the session's rendering).
  RenderSystem& AttachRenderer(Renderer& renderer);
  void DetachRenderer() { rendering_.reset(); }
  // Runs frames until the gameplay scene is active, at most `maxFrames`; false when it never became active.
  bool RunUntilGameplay(std::int64_t maxFrames);

  Scene& GetScene() { return *scene_; }
  assets::ContentDatabase& Content() { return *content_; }
  InputSystem& Input() { return *input_; }
  PreferenceStore& Preferences() { return *preferences_; }
  // Hidden until shown or switched on with its key.
  physics::PhysicsDebugView& PhysicsDebug() { return *physicsDebug_; }
  // Shows rewarded videos as a stand-in screen until told to answer them by a script.
  LocalAdvertisingService& Advertising() { return *advertising_; }
  di::Container& Systems() { return scene_->Systems(); }
  const std::filesystem::path& ContentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  std::unique_ptr<assets::ContentDatabase> content_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<InputSystem> input_;
  physics::PhysicsDebugView* physicsDebug_ = nullptr;
  std::unique_ptr<LocalAdvertisingService> advertising_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<RenderSystem> rendering_;
};

// How a run answers rewarded videos: with --ads-fail they fail to load; a headless run that replays nothing
// (so no press could reach the stand-in screen) is granted each video after the screen's countdown; otherwise
// the stand-in screen shows (nullopt).
std::optional<RewardedVideoScript> RewardedVideoScriptFor(const Options& options);

// The designers' switches of the gameplay scene the options ask for.
SceneOptions SceneOptionsFor(const Options& options);

// Plays (windowed or headless) as the options say, with recording, replay and the state dump.
int Play(const Options& options, const std::filesystem::path& contentDir,
         const std::filesystem::path& dataDir, std::ostream& err);

}  // namespace fl::app
