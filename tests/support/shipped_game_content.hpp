#pragma once

#include <memory>

#include "app/game_content.hpp"
#include "engine/assets/content_database.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::test {

// The checkout's content as the game reads it, loaded once per test program. Only for programs that link
// the app.
inline const assets::ContentDatabase& ShippedGameContent() {
  static const std::unique_ptr<assets::ContentDatabase> content =
      app::LoadGameContent(SourceDir() / "content");
  return *content;
}

}  // namespace fl::test
