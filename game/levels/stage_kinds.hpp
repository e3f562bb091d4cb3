#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/field_reader.hpp"
#include "engine/assets/field_set.hpp"
#include "engine/core/type_name.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_bindings.hpp"
#include "engine/storage/json.hpp"
#include "game/levels/level_stage_base.hpp"
#include "game/levels/level_stage_processor.hpp"

namespace fl {

// One kind of level stage: the record's type name (content "type", prints, logs), how a stage is read from
// content and written out, and the scene component that processes it.
struct StageKind {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<LevelStageBase>()> create;
  std::function<void(LevelStageBase&, assets::FieldReader&)> read;
  // The stage's own fields as a JSON object, without "type".
  std::function<json::Value(const LevelStageBase&)> write;
  // The processor's type name as written in code, for messages.
  std::string processorName;
  std::type_index processorType;
  // Binds the scene's processor in the level's container; throws di::BindingError when the scene has none.
  std::function<void(di::Container&, const Scene&)> bindProcessor;
  // The processor bound in `container`, or nullptr.
  std::function<ILevelStageProcessor*(const di::Container&)> findProcessor;
};

// The stage kinds a level may hold. Everything that handles stages by kind (the content reader, the level
// printer, the stage pipeline) looks the kind up here, so a new kind is one Register call.
class StageKinds {
 public:
  template <class Stage>
  using Reader = std::function<void(Stage&, assets::FieldReader&)>;
  template <class Stage>
  using Writer = std::function<json::Value(const Stage&)>;

  // The game's kinds (RegisterStageKinds), registered at first use.
  static const StageKinds& Game();

  // Throws std::invalid_argument for an empty name, a name or stage type registered twice, or a missing
  // reader or writer.
  template <class Stage, class Processor>
  void Register(std::string name, Reader<Stage> read, Writer<Stage> write) {
    static_assert(std::is_base_of_v<LevelStageBase, Stage> && std::is_default_constructible_v<Stage>,
                  "a stage kind is a default-constructible LevelStageBase");
    static_assert(
        std::is_base_of_v<ILevelStageProcessor, Processor> && std::is_base_of_v<Component, Processor>,
        "a stage processor is a scene component implementing ILevelStageProcessor");
    if (!read || !write)
      throw std::invalid_argument("stage kind \"" + name + "\" needs a reader and a writer");
    Add({std::move(name), typeid(Stage), [] { return std::make_unique<Stage>(); },
         [read = std::move(read)](LevelStageBase& stage, assets::FieldReader& fields) {
           read(static_cast<Stage&>(stage), fields);
         },
         [write = std::move(write)](const LevelStageBase& stage) {
           return write(static_cast<const Stage&>(stage));
         },
         ReadableTypeName(typeid(Processor)), typeid(Processor),
         [](di::Container& container, const Scene& scene) {
           if (!container.Has<Processor>()) BindFromScene<Processor>(container, scene);
         },
         [](const di::Container& container) -> ILevelStageProcessor* {
           return container.TryResolve<Processor>();
         }});
  }

  // The kind read and written through its field description (kept alive by the caller); `Stage` may add
  // no fields of its own to the `Described` record it derives from (a boss stage is a fight).
  template <class Stage, class Processor, class Described>
  void Register(std::string name, const assets::FieldSet<Described>& fields) {
    static_assert(std::is_base_of_v<Described, Stage>, "the field description is of the stage or its base");
    Register<Stage, Processor>(
        std::move(name), [&fields](Stage& stage, assets::FieldReader& reader) { fields.Read(stage, reader); },
        [&fields](const Stage& stage) { return fields.Write(stage); });
  }

  const StageKind* Find(std::string_view name) const;
  // The kind of exactly the stage's type (a boss stage is a BossStage, not an EnemyStage); nullptr when that
  // type was never registered.
  const StageKind* Of(const LevelStageBase& stage) const;
  // In registration order.
  const std::vector<StageKind>& All() const { return kinds_; }

 private:
  void Add(StageKind kind);

  std::vector<StageKind> kinds_;
};

// Registers every stage kind of the game (level_stage_kinds.cpp).
void RegisterStageKinds(StageKinds& kinds);

}  // namespace fl
