#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/component.hpp"

namespace fl {

class Canvas;
class Object;
class Scene;

// The popup that tells the player, once when the game starts, that the saved progress could not be read,
// so the game starts from the beginning, and where the damaged file was kept. A tap anywhere closes it.
class SavedProgressNotice : public Component {
 public:
  // Builds the popup as the topmost child of the canvas and returns its object.
  static Object& Show(Canvas& canvas, const std::filesystem::path& keptAt);

  void Close();
};

// Shows the notice on the scene's canvas when the preference store (in the scene's systems) moved a damaged
// file aside while it opened; does nothing otherwise.
void ShowSavedProgressNoticeIfDamaged(Scene& scene);

// `path` cut into lines of at most `maxChars` characters, preferably after a '/'.
std::string WrapPath(const std::string& path, std::size_t maxChars);

}  // namespace fl
