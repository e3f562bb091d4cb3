/*
 * Builds the scene that the UI tests run in and the helpers that drive it. The UI content is read
 * once and shared, while each test gets its own scene, preferences, level object and instance of
 * the UI template. Tests act on the UI through queued pointer events or messages on the level's
 * bus, and what the UI posts back is collected in posted_. Nothing advances between calls unless
 * RunFrames is called, directly or through Click.
 */
#include "tests/game_ui/ui_scene.hpp"

#include "engine/anim/clip_content.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "engine/time/time_systems.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_content.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/game_level.hpp"
#include "game/core/global_settings.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_stages.hpp"
#include "game/ui/game_ui_content.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {

namespace {

// Only the UI's own content, so the layout is tested on its own.
const assets::ContentRegistry& UiRegistry() {
  static const assets::ContentRegistry registry = RegistryOf(
      {RegisterAnimationContent, RegisterUiContent, RegisterFeedbackContent, RegisterGameUiContent});
  return registry;
}

// The UI content of the source tree, read once per test binary: the layout tests only instantiate from it.
const assets::ContentDatabase& SharedUiContent() {
  // Declared before the content so that it is destroyed after it, as statics go in reverse order.
  static const TempDir dir;
  static const assets::ContentDatabase content = [] {
    // The UI's clips only: the characters' clips raise events that only the game's characters answer.
    CopySourceContent(dir.Path(), {"sprites", "feedbacks"},
                      {"clips/Menu Entrance.json", "clips/Popup Entrance.json", "templates/UI.json",
                       "templates/Health Bar.json", "templates/Progress Item.json"});
    return assets::ContentDatabase(UiRegistry(), dir.Path());
  }();
  return content;
}

std::shared_ptr<LevelStageBase> StageOf(const std::string& kind) {
  if (kind == "start") return std::make_shared<LevelStageStart>();
  if (kind == "enemy") return std::make_shared<EnemyStage>();
  if (kind == "chest") return std::make_shared<ChestStage>();
  if (kind == "boss") return std::make_shared<BossStage>();
  if (kind == "end") return std::make_shared<LevelCompletionStage>();
  throw std::invalid_argument("unknown stage kind " + kind);
}

}  // namespace

UiScene::UiScene(int currentLevel, int screenWidth, int screenHeight)
    : content_(SharedUiContent()), input_(scene_) {
  scene_.Systems().Bind<PreferenceStore>(store_);
  // Stored before the template is instantiated, because the screens read the level index while
  // they are built.
  store_.SetInt(GameplayControlService::CURRENT_LEVEL_KEY, currentLevel);
  input_.State().SetScreenSize(screenWidth, screenHeight);
  TimeSystems::Attach(scene_);
  ui_ = &UiSystem::Attach(scene_);
  // Bus() goes through GameLevel's instance, so this object has to exist before the subscriptions
  // below. Those in turn come before the UI, so messages posted during its construction are
  // recorded as well.
  scene_.CreateObject("Level").AddComponent<GameLevel>();
  Bus().Subscribe<GameMessages::StartLevelRequest>(&posted_, &Posted::OnStart);
  Bus().Subscribe<PlayerInputAttack>(&posted_, &Posted::OnAttack);
  Bus().Subscribe<PlayerInputBlock>(&posted_, &Posted::OnBlock);
  root_ = &scene_.Instantiate(content_.Get<assets::TemplateAsset>("UI"));
  canvas_ = root_->GetComponent<Canvas>();
  RunFrames(1);
}

UiScene::~UiScene() {
  // Members are destroyed in reverse order, which would take level_ and input_ away before scene_.
  // Clearing the objects here lets them go while all of these still exist.
  scene_.DestroyAllObjects();
}

MessageBus& UiScene::Bus() {
  return GameLevel::Instance()->MessagesBus();
}

Object& UiScene::At(const std::string& path) {
  Transform* at = &root_->GetTransform();
  std::size_t begin = 0;
  while (at && begin <= path.size()) {
    // At the last part find returns npos, which is cut to the path's length. For "A/B" the parts
    // end at 1 and 3, then begin becomes 4 and the loop stops.
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    Transform* next = nullptr;
    for (Transform* child : at->Children()) {
      // The loop runs on after a match, so among children with the same name the last one is
      // taken.
      if (child->GetObject().Name() == name) next = child;
    }
    at = next;
    begin = end + 1;
  }
  if (!at) throw std::runtime_error("no UI object at " + path);
  return at->GetObject();
}

glm::vec2 UiScene::ScreenCentre(const std::string& path) {
  const Rect rect = canvas_->ToScreen(ComponentAt<RectTransform>(path).CanvasRect());
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

void UiScene::Press(glm::vec2 at) {
  // This only queues the event; a caller that uses Press or Release alone has to run a frame
  // itself.
  GetInput().Queue({InputEvent::Kind::PointerDown, at.x, at.y});
}

void UiScene::Release(glm::vec2 at) {
  GetInput().Queue({InputEvent::Kind::PointerUp, at.x, at.y});
}

void UiScene::Click(const std::string& path) {
  // Taken once, so press and release land on the same point.
  const glm::vec2 at = ScreenCentre(path);
  Press(at);
  Release(at);
  RunFrames(1);
}

void UiScene::RunFrames(int count) {
  for (int i = 0; i < count; ++i) scene_.RunFrame();
}

void UiScene::StartLevel(const std::vector<std::string>& stages, LevelTypes type) {
  // The message below carries a plain pointer to this level, so the fixture keeps it alive.
  // Starting another level frees the previous one.
  level_ = std::make_unique<LevelData>();
  level_->LevelType = type;
  level_->LevelIndex = GameplayControlService::CurrentLevelIndex();
  for (const std::string& kind : stages) level_->Stages.push_back(StageOf(kind));
  Bus().Publish(GameMessages::LevelStartedNotification{level_.get()});
}

void UiScene::FinishLevel() {
  Bus().Publish(GameMessages::LevelProcessingFinished{});
}

}  // namespace fl::test
