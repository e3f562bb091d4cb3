/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the engine's own
 * events. The constructor works in a fixed order: video system, window, context, then the GL
 * functions, which can only be looked up once a context is current. Each poll drains the queue
 * into one WindowEvents, while the paused state is kept in the window between polls. A picture is
 * cleared, drawn and presented, and presenting also holds the CPU back when too many frames are
 * still unfinished.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

#include "engine/platform/driver_pinning.hpp"
#include "engine/platform/frames_in_flight.hpp"

namespace fl::platform {

namespace {

using GlClearColor = void (*)(float, float, float, float);
using GlClear = void (*)(unsigned int);
using GlViewport = void (*)(int, int, int, int);
using GlGetString = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlColorBufferBit = 0x00004000;
constexpr unsigned int kGlVersion = 0x1F02;
constexpr unsigned int kGlRenderer = 0x1F01;

// SDL reads these attributes when the context is created, so they are set first. All three are
// written on each call, so a second try with the other profile keeps nothing from the first.
SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

Key TranslateKey(SDL_Keycode code) {
  // Letters are mapped by offset, which relies on Key giving them their lowercase ASCII values:
  // SDLK_c is 2 past SDLK_a and becomes 'c'.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>('a' + (code - SDLK_a));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    default:
      return Key::Unknown;
  }
}

}  // namespace

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlClearColor clearColor = nullptr;
  GlClear clear = nullptr;
  GlViewport viewport = nullptr;
  std::unique_ptr<FramesInFlight> framesInFlight;
};

// A constructor that throws never gets its destructor run, so each failure below undoes by hand
// what was set up before it, in reverse order.
Window::Window(const WindowSettings& settings) : handles_(std::make_unique<Handles>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw PlatformError(std::string("cannot start the video system: ") + SDL_GetError());
  }
  // The buffer attributes have to be set before the window is created, because they help choose
  // its pixel format.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  handles_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
  if (!handles_->window) {
    // Copied before the cleanup, since later SDL calls may replace the error text.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw PlatformError("cannot open a window: " + error);
  }
  handles_->context = CreateContext(handles_->window, true);
  if (!handles_->context) {
    // Records that the ES attempt failed; IsGles() reports this, so code that depends on the GL
    // flavour can tell which one it got.
    gles_ = false;
    handles_->context = CreateContext(handles_->window, false);
  }
  if (!handles_->context) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw PlatformError("cannot create an OpenGL ES 3.0 or OpenGL 3.3 context: " + error);
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  // Done once the context exists, because creating it is what loads the driver libraries.
  PinGraphicsDriverLibraries();
  handles_->clearColor = reinterpret_cast<GlClearColor>(GetProcAddress("glClearColor"));
  handles_->clear = reinterpret_cast<GlClear>(GetProcAddress("glClear"));
  handles_->viewport = reinterpret_cast<GlViewport>(GetProcAddress("glViewport"));
  auto getString = reinterpret_cast<GlGetString>(GetProcAddress("glGetString"));
  if (!handles_->clearColor || !handles_->clear || !handles_->viewport || !getString) {
    SDL_GL_DeleteContext(handles_->context);
    SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw PlatformError("the OpenGL context lacks basic functions");
  }
  // The lookup needs the current context. FramesInFlight uses it only inside its constructor and
  // does not keep it, so capturing this is enough.
  handles_->framesInFlight =
      std::make_unique<FramesInFlight>([this](const char* name) { return GetProcAddress(name); });
  const auto* version = reinterpret_cast<const char*>(getString(kGlVersion));
  const auto* renderer = reinterpret_cast<const char*>(getString(kGlRenderer));
  // glGetString may return null, and building a string from null is undefined, hence the "?".
  contextDescription_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

Window::~Window() {
  handles_->framesInFlight.reset();  // its fences belong to the context
  // The context goes before the window it was created for, and SDL itself last.
  if (handles_->context) SDL_GL_DeleteContext(handles_->context);
  if (handles_->window) SDL_DestroyWindow(handles_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

WindowEvents Window::PollEvents() {
  WindowEvents events;
  // Starts from the remembered state, so paused is right even when nothing changed in this poll.
  events.paused = paused_;
  SDL_Event event;
  // Minimizing and going to the background can both report the same pause; the repeat is ignored.
  // If a pause and a resume arrive in one poll, pausedChanged is true and paused ends as false.
  auto setPaused = [&](bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    events.pausedChanged = true;
    events.paused = paused;
  };
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        events.quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setPaused(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          events.input.push_back(PointerEvent(
              event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
              event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        events.input.push_back(PointerEvent(InputEvent::Kind::PointerMove, event.motion.x, event.motion.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key makes the system send repeated key-downs; only the real press and release get
        // through, and keys the engine does not know are dropped.
        if (event.key.repeat == 0) {
          InputEvent key;
          key.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
          key.key = TranslateKey(event.key.keysym.sym);
          if (key.key != Key::Unknown) events.input.push_back(key);
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setPaused(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) setPaused(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          events.focusChanged = true;
          events.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        break;
      default:
        break;
    }
  }
  return events;
}

// The two sizes differ on high-density displays. With a 540x960 window and a 1080x1920 drawable
// the scale is 2, so a click at (100, 200) becomes (200, 1920 - 400) = (200, 1520).
InputEvent Window::PointerEvent(InputEvent::Kind kind, int windowX, int windowY) const {
  // Window coordinates (points, origin top left) to drawable pixels with the origin bottom left.
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(handles_->window, &windowWidth, &windowHeight);
  // A reported size of 0 is replaced by 1 to avoid dividing by zero.
  const float scaleX =
      static_cast<float>(PixelWidth()) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  const float scaleY =
      static_cast<float>(PixelHeight()) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  InputEvent pointer;
  pointer.kind = kind;
  pointer.x = static_cast<float>(windowX) * scaleX;
  pointer.y = static_cast<float>(PixelHeight()) - static_cast<float>(windowY) * scaleY;
  return pointer;
}

int Window::PixelWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(handles_->window, &width, nullptr);
  return width;
}

int Window::PixelHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(handles_->window, nullptr, &height);
  return height;
}

void* Window::GetProcAddress(const char* name) const {
  return SDL_GL_GetProcAddress(name);
}

void Window::ClearToColor(float r, float g, float b, float a) {
  // Set on every clear, because the drawable may have been resized since the last picture.
  handles_->viewport(0, 0, PixelWidth(), PixelHeight());
  handles_->clearColor(r, g, b, a);
  handles_->clear(kGlColorBufferBit);
}

void Window::Present() {
  // The swap comes first so that the fence made by FrameQueued falls after this frame's commands.
  SDL_GL_SwapWindow(handles_->window);
  handles_->framesInFlight->FrameQueued();
}

}  // namespace fl::platform
