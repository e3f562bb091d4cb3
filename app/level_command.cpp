/*
 * Prints what a level is made of without playing it. RunLevelCommand parses the arguments, opens a
 * session, loads the gameplay scene and asks its GameplayControlService to build the level.
 * DescribeLevel turns the result into JSON, and both outputs come from that one value: --json
 * dumps it, otherwise LevelText lays it out for reading. A key renamed in DescribeLevel must
 * therefore be renamed in LevelText too.
 */
#include "app/level_command.hpp"

#include <exception>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "app/game_session.hpp"
#include "app/whole_number.hpp"
#include "engine/core/type_name.hpp"
#include "game/core/app.hpp"
#include "game/items/inventory_item_archetype.hpp"
#include "game/items/item_object.hpp"
#include "game/levels/gameplay_control_service.hpp"
#include "game/levels/level_stage_fields.hpp"
#include "game/levels/level_stages.hpp"
#include "game/levels/stage_kinds.hpp"
#include "game/merge/items_pair.hpp"

namespace fl::app {

namespace {

constexpr const char* kUsage = "Usage: forgeline level INDEX [--bonus] [--json]\n";

struct LevelOptions {
  int index = 0;
  bool bonus = false;
  bool asJson = false;
};

// Returns an error message, or empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, LevelOptions& options) {
  // Kept optional so that a missing INDEX can be told from level 0.
  std::optional<int> index;
  for (const std::string& arg : args) {
    if (arg == "--bonus") {
      options.bonus = true;
    } else if (arg == "--json") {
      options.asJson = true;
    } else if (!index) {
      // The first argument that is not a known flag is taken as INDEX. Any further one falls
      // through to the last branch, so "3 4" reports '4' as unknown.
      const auto value = WholeNumber(arg, 0, GameplayControlService::kMaxLevelIndex);
      if (!value) return WholeNumberProblem("INDEX", arg, 0, GameplayControlService::kMaxLevelIndex);
      index = static_cast<int>(*value);
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (!index) return "INDEX is required";
  // Set only once all arguments have passed, so options.index means something only when the
  // returned message is empty.
  options.index = *index;
  return {};
}

// The stage's type, then its fields as its stage kind writes them.
json::Value Stage(const LevelStageBase& stage) {
  json::Value out = {{"type", std::string(stage.TypeName())}};
  const StageKind* kind = StageKinds::Game().Of(stage);
  // An unregistered kind stops the command, so a description cannot silently lack a stage's
  // fields.
  if (!kind) throw std::logic_error("stage kind " + ReadableTypeName(typeid(stage)) + " is not registered");
  json::Value fields = kind->write(stage);
  // The fields land beside "type" in the same object, so a stage kind must not write a field of
  // that name: it would replace the type set above.
  for (auto& [key, value] : fields.items()) out[key] = std::move(value);
  return out;
}

// "missing" and "empty" lists read differently in the game, so they print differently too.
std::string Text(const json::Value& value) {
  if (value.is_null()) return "none";
  if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
  // Returned bare, because dump would put quotes around it.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_array() && value.empty()) return "[] (empty)";
  return value.dump();
}

void WriteFields(std::ostream& out, const json::Value& object, const std::string& indent) {
  for (const auto& [key, value] : object.items()) {
    // LevelText has already printed the stage's type in its heading line.
    if (key == "type") continue;
    if (value.is_object()) {
      out << indent << key << ":\n";
      // Nested objects go two spaces deeper: {"a": {"b": 1}} prints "a:" and below it an indented
      // "b: 1". Arrays are not opened up; Text puts them on one line.
      WriteFields(out, value, indent + "  ");
    } else {
      out << indent << key << ": " << Text(value) << "\n";
    }
  }
}

}  // namespace

json::Value DescribeLevel(const LevelData& level) {
  json::Value stages = json::Value::array();
  json::Value rewards = json::Value::array();
  for (const auto& stage : level.Stages) {
    stages.push_back(Stage(*stage));
    // Only stages that also hold items add rewards, and a null Items() means there is no list to
    // read. The items of all such stages go into one list in stage order, with duplicates kept.
    if (const auto* container = dynamic_cast<const IItemsContainerReadonly*>(stage.get());
        container && container->Items()) {
      for (const InventoryItem& item : *container->Items())
        rewards.push_back(assets::FieldWrite<InventoryItem>::Write(item));
    }
  }
  // Stays null when the level has no reward element, which LevelText prints as "none".
  json::Value element = nullptr;
  if (level.RewardElement) element = {{"progressPerLevel", assets::WriteNumber(level.ElementRewardAmount())}};
  // typeid compares the exact type, so a class derived from LevelCompletionStage would not count.
  // The empty test must come first because back() needs an element; a level without stages is
  // reported as having its completion stage appended.
  const bool endsWithCompletion =
      !level.Stages.empty() && typeid(*level.Stages.back()) == typeid(LevelCompletionStage);
  return {{"type", std::string(LevelTypeName(level.LevelType))},
          {"index", level.LevelIndex},
          {"stages", std::move(stages)},
          {"completionStageAppended", !endsWithCompletion},
          {"rewardElement", std::move(element)},
          {"rewards", std::move(rewards)}};
}

// Expects the object DescribeLevel returns: at() throws when a key is missing.
std::string LevelText(const json::Value& description) {
  std::ostringstream out;
  out << "Level " << description.at("index").get<int>() << " (" << Text(description.at("type")) << ")\n";
  out << "Stages:\n";
  int number = 0;
  for (const json::Value& stage : description.at("stages")) {
    // Stages are numbered from 0, since the counter is raised after printing.
    out << "  " << number++ << ". " << Text(stage.at("type")) << "\n";
    WriteFields(out, stage, "       ");
  }
  if (description.at("completionStageAppended").get<bool>())
    out << "  (the last stage is not a completion stage: the level processing appends its own)\n";
  out << "Reward element: ";
  const json::Value& element = description.at("rewardElement");
  if (element.is_null()) {
    out << "none\n";
  } else {
    out << "progress " << element.at("progressPerLevel").dump() << " per level\n";
  }
  out << "Rewards: " << Text(description.at("rewards")) << "\n";
  return out.str();
}

int RunLevelCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                    const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  LevelOptions options;
  if (const std::string problem = Parse(args, options); !problem.empty()) {
    err << "forgeline level: " << problem << "\n\n" << kUsage;
    return 2;
  }
  // The gameplay scene's own services build the level, on the same content and saved progress as a game
  // would; no frame runs, so no level starts and nothing is played.
  GameSession session(contentDir, dataDir, std::nullopt);
  Scene& scene = session.GetScene();
  // Loaded directly because the session's constructor stops at the boot scene, and going on from
  // there would take frames.
  scene.Load(*scene.BuildScene(App::kGameplaySceneIndex));
  auto* control = scene.FindObjectOfType<GameplayControlService>(true);
  // RunForgeline catches this as a std::exception and returns 1, unlike the 2 for bad arguments
  // above.
  if (!control) throw std::logic_error("the gameplay scene has no GameplayControlService");
  const std::unique_ptr<LevelData> level = control->BuildLevel(options.index, options.bonus);
  const json::Value description = DescribeLevel(*level);
  if (options.asJson) {
    out << description.dump(2) << "\n";
  } else {
    out << LevelText(description);
  }
  return 0;
}

}  // namespace fl::app
