#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"

namespace fl::platform {

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  std::string title = "Forgeline";
  int width = 540;  // phone portrait
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

// What happened to the app between two polls.
struct WindowEvents {
  bool quitRequested = false;
  bool pausedChanged = false;  // went to the background or came back; see `paused`
  bool paused = false;
  bool focusChanged = false;
  bool focused = true;
  // Pointer and key input in screen pixels, origin bottom left (touches arrive as the primary pointer).
  std::vector<InputEvent> input;
};

// The game's window with its OpenGL context: OpenGL ES 3.0, or OpenGL 3.3 core where ES is not offered.
// SDL_VIDEODRIVER=offscreen gives real frames without a display server.
class Window {
 public:
  // Throws PlatformError when no window or context can be had.
  explicit Window(const WindowSettings& settings);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  WindowEvents PollEvents();
  // The drawable size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  bool IsGles() const { return gles_; }
  const std::string& ContextDescription() const { return contextDescription_; }

  // Looks up an OpenGL function of the current context.
  void* GetProcAddress(const char* name) const;
  void ClearToColor(float r, float g, float b, float a);
  void Present();

 private:
  struct Handles;
  InputEvent PointerEvent(InputEvent::Kind kind, int windowX, int windowY) const;
  std::unique_ptr<Handles> handles_;
  bool gles_ = true;
  bool paused_ = false;
  std::string contextDescription_;
};

}  // namespace fl::platform
