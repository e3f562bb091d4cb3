// Loading and validating a content folder of about 200 assets: items with references, recipes, templates
// that nest others and reference objects, and scenes. Goal: under 30 ms for the whole load.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/game_content.hpp"
#include "app/paths.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/core/color.hpp"

namespace {

namespace assets = fl::assets;

struct Item {
  int id = 0;
  std::string title;
  fl::Color color;
  std::vector<std::string> tags;
  assets::AssetRef<Item> parent;
};

struct Recipe {
  assets::AssetRef<Item> first;
  assets::AssetRef<Item> second;
  assets::AssetRef<assets::TemplateAsset> result;
};

// The target is a borrowed pointer: the content gives it as a path of object names, such as
// "Part3/Tip", not as an asset reference.
struct Mover : fl::Component {
  float speed = 0.f;
  glm::vec3 direction{0.f};
  fl::Transform* target = nullptr;
};

struct Drop : fl::Component {
  assets::AssetRef<Item> item;
  int count = 0;
};

// The kind names here match the folders GenerateContent writes to, and the component names match
// the "type" strings in its JSON, so renaming one side means renaming the other.
void Register(assets::ContentRegistry& registry) {
  registry.RegisterAssetKind<Item>("items", [](Item& item, assets::FieldReader& fields) {
    fields.Required("id", item.id);
    fields.Required("title", item.title);
    fields.Optional("color", item.color);
    fields.Optional("tags", item.tags);
    // Optional because Item0 is written without a parent.
    fields.Optional("parent", item.parent);
  });
  registry.RegisterAssetKind<Recipe>("recipes", [](Recipe& recipe, assets::FieldReader& fields) {
    fields.Required("first", recipe.first);
    fields.Required("second", recipe.second);
    fields.Required("result", recipe.result);
  });
  registry.RegisterComponent<Mover>("Mover", [](Mover& mover, assets::FieldReader& fields) {
    fields.Required("speed", mover.speed);
    // The scenes' Rig leaves the direction out, while the templates' Movers give one.
    fields.Optional("direction", mover.direction);
    fields.Optional("target", mover.target);
  });
  registry.RegisterComponent<Drop>("Drop", [](Drop& drop, assets::FieldReader& fields) {
    fields.Required("item", drop.item);
    fields.Optional("count", drop.count);
  });
}

// The folder has to exist first, since an output stream does not create it. The temporary stream
// closes at the end of its statement, so the text is handed to the file system before the next
// step runs.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Builds the JSON of one child object whose Drop refers to the item of the same index, so the
// index must stay below the number of items written. The nested "Tip" is there for a Mover's
// target path to reach.
std::string Part(int index) {
  return R"({"name": "Part)" + std::to_string(index) +
         R"(", "transform": {"position": [0, 1, 0]}, "components": [)"
         R"({"type": "Drop", "item": "Item)" +
         std::to_string(index) + R"(", "count": 2}], "children": [{"name": "Tip"}]})";
}

// 120 items, 40 recipes, 30 templates (every other one nesting the one before), 10 scenes.
void GenerateContent(const std::filesystem::path& content) {
  for (int i = 0; i < 120; ++i) {
    // Halving always points to an earlier item, so the parents form a tree without cycles: Item119
    // leads to 59, 29, 14, 7, 3, 1 and 0. Item0 gets none, as 0 / 2 would make it its own parent.
    const std::string parent = i > 0 ? R"(, "parent": "Item)" + std::to_string(i / 2) + "\"" : "";
    Write(content / "items" / ("Item" + std::to_string(i) + ".json"),
          R"({"id": )" + std::to_string(i + 1) + R"(, "title": "Item )" + std::to_string(i) +
              R"(", "color": "#A0B0C0", "tags": ["a", "b"])" + parent + "}");
  }
  for (int i = 0; i < 40; ++i) {
    // The second ingredient reaches at most Item40, and results wrap round the 30 templates:
    // Recipe35 yields Template5.
    Write(content / "recipes" / ("Recipe" + std::to_string(i) + ".json"),
          R"({"first": "Item)" + std::to_string(i) + R"(", "second": "Item)" + std::to_string(i + 1) +
              R"(", "result": "Template)" + std::to_string(i % 30) + "\"}");
  }
  for (int i = 0; i < 30; ++i) {
    std::string children = Part(i) + ", " + Part(i + 1);
    // Only odd templates nest, and what they nest is even, so nesting stops one level down:
    // Template5 holds Template4, which holds no other.
    if (i % 2 == 1)
      children += R"(, {"name": "Inner", "template": "Template)" + std::to_string(i - 1) + "\"}";
    // The target path goes through the first child made above, so Template5 aims at "Part5/Tip".
    Write(
        content / "templates" / ("Template" + std::to_string(i) + ".json"),
        R"({"layer": 2, "components": [{"type": "Mover", "speed": 3.5, "direction": [0, 0, 1], "target": "Part)" +
            std::to_string(i) + R"(/Tip"}], "children": [)" + children + "]}");
  }
  for (int i = 0; i < 10; ++i) {
    std::string objects;
    for (int j = 0; j < 5; ++j) {
      if (!objects.empty()) objects += ", ";
      // Five consecutive templates per scene, wrapping at 30: Scene7 spawns Template5 to
      // Template9.
      objects += R"({"name": "Spawn)" + std::to_string(j) + R"(", "template": "Template)" +
                 std::to_string((i * 5 + j) % 30) + "\"}";
    }
    // Spawn0 is an instance of template i * 5 % 30, whose first child is the Part of that same
    // number. Both expressions must stay in step for the path to resolve: in Scene7 the target is
    // "Spawn0/Part5".
    objects += R"(, {"name": "Rig", "components": [{"type": "Mover", "speed": 1, "target": "Spawn0/Part)" +
               std::to_string(i * 5 % 30) + "\"}]}";
    Write(content / "scenes" / ("Scene" + std::to_string(i) + ".json"), R"({"objects": [)" + objects + "]}");
  }
}

void BM_LoadAndValidateContent(benchmark::State& state) {
  // The process id keeps simultaneous runs out of each other's folders.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("forgeline-bench-content-" + std::to_string(::getpid()));
  const std::filesystem::path content = root / "content";
  // Clears what an earlier process with the same id may have left, so that stale files are not
  // loaded too.
  std::filesystem::remove_all(root);
  GenerateContent(content);
  assets::ContentRegistry registry;
  Register(registry);
  std::size_t loaded = 0;
  for (auto _ : state) {
    // A new database each time round, so its destruction is timed along with the load. Writing the
    // files and filling the registry stay outside the loop.
    const assets::ContentDatabase database(registry, content);
    loaded = database.Size();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["assets"] = static_cast<double>(loaded);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadAndValidateContent)->Unit(benchmark::kMillisecond);

// The shipped content as the game loads it at start-up, sprites included.
void BM_LoadShippedContent(benchmark::State& state) {
  const std::filesystem::path content = fl::app::ResolveContentDir(std::nullopt);
  std::size_t loaded = 0;
  for (auto _ : state) {
    // The returned owner is a temporary that dies at the end of this statement, so the count is
    // copied out first and the teardown is part of the measured time.
    loaded = fl::app::LoadGameContent(content)->Size();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["assets"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
