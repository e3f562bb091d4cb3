#include "app/game_content.hpp"

#include "game/items/item_content.hpp"

namespace fl::app {

assets::ContentRegistry& GameContentRegistry() {
  assets::ContentRegistry& registry = assets::ContentRegistry::Game();
  static const bool registered = [&registry] {
    // Each subsystem adds its asset kinds and components here as it is built.
    RegisterItemContent(registry);
    return true;
  }();
  (void)registered;
  return registry;
}

std::unique_ptr<assets::ContentDatabase> LoadGameContent(const std::filesystem::path& contentDir) {
  return std::make_unique<assets::ContentDatabase>(GameContentRegistry(), contentDir);
}

}  // namespace fl::app
