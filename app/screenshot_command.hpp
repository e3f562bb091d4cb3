#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_scenes.hpp"

namespace fl::app {

// `forgeline screenshot --out FILE.png [--frames N] [--size WxH] [--items]`: boots the game in a window of
// that size (540x960 unless told) on the given content and saves, runs N frames (1 unless told) once the
// gameplay scene is active, and writes the last picture as PNG. With --items the picture is the contact sheet
// of every merge item template. Each --press X,Y@FRAME taps that pixel of the picture (from the top left) on
// frame FRAME after boot and releases it on the next, so screens behind a button can be shot; each --key
// KEY@FRAME does the same with a key, and KEY@F1-F2 holds it from F1 until F2. Works without a display under
// SDL_VIDEODRIVER=offscreen. With `physicsDebug` the colliders are drawn over the picture; `sceneOptions`
// switch the gameplay scene's designer tools.
// Returns 0, 1 on failure, 2 for a bad command line.
int RunScreenshot(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                  const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
                  bool physicsDebug = false, SceneOptions sceneOptions = {});

}  // namespace fl::app
