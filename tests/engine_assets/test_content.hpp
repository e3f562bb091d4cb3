#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/content_registry.hpp"
#include "engine/core/color.hpp"
#include "engine/scene/installer.hpp"
#include "engine/scene/scene.hpp"

namespace fl::test {

// A small game's worth of asset kinds and components, registered the way the game registers its own.
struct Item {
  int id = 0;
  std::string title;
  Color color = Color::White;
  std::vector<std::string> tags;
  assets::AssetRef<Item> upgradesTo;
};

struct Recipe {
  assets::AssetRef<Item> first;
  assets::AssetRef<Item> second;
  assets::AssetRef<Item> result;
  std::vector<int> counts;
};

struct Collider : Component {
  float radius = 0.5f;
};

// Copies its fields as Awake sees them, so tests can tell they were set before the lifecycle began.
struct Weapon : Component {
  int damage = 0;
  assets::AssetRef<Item> material;
  Transform* tip = nullptr;
  Collider* grip = nullptr;
  int damageSeenInAwake = -1;
  bool tipSeenInAwake = false;
  void Awake() override {
    damageSeenInAwake = damage;
    tipSeenInAwake = tip != nullptr;
  }
};

struct Wielder : Component {
  Weapon* weapon = nullptr;
  Object* hand = nullptr;
  Handle<Collider> body;
};

struct Score {
  int points = 0;
};

// Binds a score for the scene; Awake of other components finds it.
struct ScoreInstaller : Installer {
  Score score;
  void InstallBindings(di::Container& container) override { container.Bind<Score>(score); }
};

struct ScoreReader : Component {
  Score* found = nullptr;
  void Awake() override { found = GetScene().Services().TryResolve<Score>(); }
};

void RegisterTestContent(assets::ContentRegistry& registry);

// The sample folder shipped with the tests.
std::filesystem::path SampleContent();

}  // namespace fl::test
