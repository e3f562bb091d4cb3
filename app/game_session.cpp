/*
 * Assembles a game from content, saved progress and engine systems, and plays it to its end. The
 * GameSession constructor attaches the systems to the scene, binds the services in the scene's
 * container and then loads the boot scene; the destructor takes this apart in a fixed order. Play
 * puts replay, recording, a windowed or headless loop and the state dump around one session. Two
 * small functions translate the command-line options into the session's own settings.
 */
#include "app/game_session.hpp"

#include <cmath>
#include <ostream>

#include "app/game_content.hpp"
#include "app/game_scenes.hpp"
#include "app/ragdoll_debug_feed.hpp"
#include "app/run_identity.hpp"
#include "app/state_dump.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/services/file_analytics_service.hpp"
#include "engine/services/local_advertising_service.hpp"
#include "engine/storage/preference_store_system.hpp"
#include "engine/storage/sqlite_preference_store.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/app.hpp"
#include "game/core/global_settings.hpp"

namespace fl::app {

namespace {

// The remote configuration: the given file, else remote_config.json in the data folder, else none.
std::optional<std::filesystem::path> RemoteConfigFile(const std::filesystem::path& dataDir,
                                                      std::optional<std::filesystem::path> given) {
  // A given path is returned without looking at the disk, because RunForgeline checks it before it
  // calls Play. The default file is optional, so its absence is not an error.
  if (given) return given;
  const std::filesystem::path beside = dataDir / "remote_config.json";
  if (std::filesystem::exists(beside)) return beside;
  return std::nullopt;
}

}  // namespace

std::optional<RewardedVideoScript> RewardedVideoScriptFor(const Options& options) {
  // Seconds divided by the length of a frame give a frame count. Rounding matters because the
  // division can land just below a whole number: 5 seconds at 0.02 per frame should give 250, and
  // truncating 249.999 would give 249.
  const auto videoFrames =
      static_cast<int>(std::lround(LocalAdvertisingService::kVideoSeconds / Clock::kFrameStep));
  // Tested first, so --ads-fail also wins in a headless run and during a replay.
  if (options.adsFail) return RewardedVideoScript{RewardedVideoOutcome::FailedToLoad, 0};
  if (options.headless && !options.replayFile)
    return RewardedVideoScript{RewardedVideoOutcome::Rewarded, videoFrames};
  return std::nullopt;
}

SceneOptions SceneOptionsFor(const Options& options) {
  SceneOptions scene;
  scene.fightDummy = options.fightDummy;
  // The behaviour travels only inside the enemy choice; without fightEnemy it is not passed on.
  if (options.fightEnemy) scene.fightEnemy = FightEnemyChoice{*options.fightEnemy, options.fightBehaviour};
  return scene;
}

// Members are initialised in the order the class declares them, whatever the order here. scene_
// must stay declared before input_, which dereferences it. Content comes before the preference
// store, so broken content throws before the store is opened.
GameSession::GameSession(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                         std::optional<std::filesystem::path> remoteConfigFile, SceneOptions sceneOptions)
    : contentDir_(contentDir),
      content_(LoadGameContent(contentDir)),
      preferences_(std::make_unique<SqlitePreferenceStore>(dataDir)),
      scene_(std::make_unique<Scene>()),
      input_(std::make_unique<InputSystem>(*scene_)) {
  TimeSystems::Attach(*scene_);
  AnimationSystem::Attach(*scene_);
  UiSystem::Attach(*scene_);
  physics::PhysicsWorld::Attach(*scene_);
  physicsDebug_ = &physics::PhysicsDebugView::Attach(*scene_);
  AddRagdollDebugFeed(*physicsDebug_, *scene_);
  advertising_ = std::make_unique<LocalAdvertisingService>(*scene_);
  analytics_ =
      std::make_unique<FileAnalyticsService>(*scene_, RemoteConfigFile(dataDir, std::move(remoteConfigFile)));
  // The bindings have to precede the Load below, since scene builders resolve services such as
  // ContentDatabase from this container.
  Systems().Bind<assets::ContentDatabase>(*content_);
  AttachPreferenceStore(*scene_, *preferences_);
  Systems().Bind<AdvertisingService>(*advertising_);
  Systems().Bind<AnalyticsService>(*analytics_);
  // A designer's misspelt enemy is told before anything starts.
  if (sceneOptions.fightEnemy) CheckFightEnemyChoice(*content_, *sceneOptions.fightEnemy);
  scene_->SetBuildScenes(BuildScenes(sceneOptions));
  // Scene 0 only holds the App. The gameplay scene becomes active later, as frames run;
  // RunUntilGameplay waits for that.
  scene_->Load(*scene_->BuildScene(0));
}

GameSession::~GameSession() {
  // Objects go first, while the systems their OnDestroy may use still exist; then the systems; then the scene
  // the systems hooked into.
  scene_->DestroyAllObjects();
  rendering_.reset();
  analytics_.reset();
  advertising_.reset();
  input_.reset();
  // content_ and preferences_ are not reset here. They are destroyed as members after this body,
  // so both outlive the scene and the services that were bound beside them.
  scene_.reset();
}

RenderSystem& GameSession::AttachRenderer(Renderer& renderer) {
  rendering_ = std::make_unique<RenderSystem>(*scene_, renderer);
  return *rendering_;
}

// The final comparison is made again after the loop, so a switch during the last permitted frame
// still counts. With maxFrames 0 no frame runs and the result tells whether gameplay is already
// active.
bool GameSession::RunUntilGameplay(std::int64_t maxFrames) {
  const std::string& gameplay = scene_->BuildScene(App::kGameplaySceneIndex)->Name();
  for (std::int64_t frame = 0; frame < maxFrames && scene_->ActiveSceneName() != gameplay; ++frame) {
    scene_->RunFrame();
  }
  return scene_->ActiveSceneName() == gameplay;
}

int Play(const Options& options, const std::filesystem::path& contentDir,
         const std::filesystem::path& dataDir, std::ostream& err) {
  std::optional<InputRecording> replay;
  if (options.replayFile) {
    replay = InputRecording::Load(*options.replayFile);
    // Replaces the seed set by RunForgeline. It happens before the session is built, so random
    // draws made during loading also follow the recording.
    GlobalRandom().Seed(replay->seed);
  }
  GameSession session(contentDir, dataDir, options.remoteConfigFile, SceneOptionsFor(options));
  session.PhysicsDebug().SetShown(options.physicsDebug);
  session.Advertising().ScriptRewardedVideos(RewardedVideoScriptFor(options));
  if (replay) {
    // A mismatch only warns and the replay still runs. Both identities are compared before the
    // first frame, while the stored progress is still what this run started from.
    if (replay->contentIdentity != ContentIdentity(contentDir)) {
      err << "forgeline: warning: the recording was made with other content; the replay may differ\n";
    }
    if (replay->dataIdentity != DataIdentity(session.Preferences())) {
      err << "forgeline: warning: the recording started from other saved progress; the replay may differ\n";
    }
    session.Input().StartReplay(*replay);
  }
  if (options.recordFile) {
    InputRecording header;
    header.seed = *options.seed;
    header.contentIdentity = ContentIdentity(contentDir);
    // Taken before the first frame for the same reason: playing may change the stored progress,
    // and a replay compares against the state at the start.
    header.dataIdentity = DataIdentity(session.Preferences());
    header.screenWidth = session.Input().State().ScreenWidth();
    header.screenHeight = session.Input().State().ScreenHeight();
    session.Input().StartRecording(std::move(header));
  }

  platform::MainLoop loop(session.GetScene());
  loop.SetInput(&session.Input());
  if (replay) loop.SetStopCondition([&] { return session.Input().ReplayFinished(); });
  // A replay's own length takes the place of --frames: a recording of 600 frames is given 600 even
  // if the options say 100. The headless branch dereferences this value, so a headless run needs a
  // replay or a frame count.
  const std::optional<std::int64_t> frames =
      replay ? std::optional<std::int64_t>(replay->frameCount) : options.frames;
  if (options.headless) {
    // Nothing would look at a draw list, so none is built; the simulation does not depend on drawing.
    loop.RunHeadless(*frames);
  } else {
    platform::Window window(platform::WindowSettings{});
    // Created after the window and gone before it, while the GL context exists.
    GlRenderer renderer([&](const char* name) { return window.GetProcAddress(name); }, window.IsGles());
    RenderSystem& rendering = session.AttachRenderer(renderer);
    // Skipped in a replay, because the recording carries its own screen size and this window's may
    // differ.
    if (!replay) session.Input().State().SetScreenSize(window.PixelWidth(), window.PixelHeight());
    loop.RunWindowed(window, frames, [&] { rendering.Render(window.PixelWidth(), window.PixelHeight()); });
    // The session outlives this block, as the dump below still reads it, so its RenderSystem must
    // go before the renderer and the window are destroyed at the closing brace.
    session.DetachRenderer();
  }

  // The recording and the dump are written only after the loop returns; a run that ends in an
  // exception writes neither here.
  if (options.recordFile) session.Input().FinishRecording().Save(*options.recordFile);
  if (options.dumpStateFile) {
    WriteStateDump(*options.dumpStateFile,
                   DumpState(session.GetScene(), session.Preferences(), session.Input().State()));
  }
  return 0;
}

}  // namespace fl::app
