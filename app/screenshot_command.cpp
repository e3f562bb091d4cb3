/*
 * Boots the game, plays scripted input into it for a number of frames and saves the last picture
 * as a PNG. Parse fills ScreenshotOptions from the arguments and checks taps, drags and keys
 * against the frame count and picture size. RunScreenshot then opens a window, attaches a renderer
 * to a game session, runs to the gameplay scene and counts frames from 1, queuing the events due
 * on a frame before running it. Rendering happens once, after the last frame. Positions stay in
 * picture pixels from the top left until TapEvent and DragEvent turn them into input coordinates.
 */
#include "app/screenshot_command.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

#include "app/game_session.hpp"
#include "app/item_contact_sheet.hpp"
#include "app/whole_number.hpp"
#include "engine/input/input_event.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

namespace {

constexpr const char* kUsage =
    "Usage: forgeline screenshot --out FILE.png [--frames N] [--size WxH] [--items] [--press X,Y@FRAME]...\n"
    "                             [--drag X1,Y1@F1:X2,Y2@F2]... [--key KEY@FRAME[-FRAME]]...\n"
    "  --items            draws every merge item with its name instead of the game, in a grid sized to\n"
    "                     the picture\n"
    "  --press X,Y@FRAME  taps the picture's pixel X,Y (from the top left) on frame FRAME after boot\n"
    "                     (1 to N-1); it is released on the next frame\n"
    "  --drag X1,Y1@F1:X2,Y2@F2  presses at X1,Y1 on frame F1, moves in a straight line on each frame\n"
    "                     in between and releases at X2,Y2 on frame F2 (F1 < F2 < N)\n"
    "  --key KEY@FRAME    presses KEY (a letter, space, shift, enter or escape) on frame FRAME (1 to\n"
    "                     N-1) and releases it on the next; KEY@F1-F2 holds it from F1 and releases it\n"
    "                     on F2 (after the picture when F2 > N)\n";
// The limit serves both as the largest picture side and as the largest coordinate a tap may name
// before the real size is known.
constexpr int kMaxSide = 8192;
constexpr std::int64_t kMaxFrames = 1'000'000;
// Ten seconds of game for the boot scene to hand over to the gameplay scene.
constexpr std::int64_t kMaxBootFrames = 600;

// A tap on the screen: down on `frame`, up on the frame after.
struct Tap {
  // Pixels of the picture counted from the top left, unlike input events, which count y from the
  // bottom.
  int x = 0;
  int y = 0;
  std::int64_t frame = 1;
};

// A drag: down at `from` on its frame, a move on each frame up to `to`'s, up there.
struct Drag {
  Tap from;
  Tap to;
};

// A key held from `down` and released on `up`.
struct KeyPress {
  Key key = Key::Unknown;
  std::int64_t down = 1;
  std::int64_t up = 2;
};

// The defaults give a picture of 540 by 960 after a single frame. An empty out means that --out
// was not given, which Parse refuses.
struct ScreenshotOptions {
  std::string out;
  std::int64_t frames = 1;
  int width = 540;
  int height = 960;
  // A contact sheet of every merge item instead of the game view.
  bool items = false;
  std::vector<Tap> taps;
  std::vector<Drag> drags;
  std::vector<KeyPress> keys;
};

// "X,Y@FRAME", or nullopt.
std::optional<Tap> ParseTap(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::size_t at = text.find('@');
  // The order matters because the lengths below are differences of these positions. In "10,20@3"
  // the comma is at 2 and the @ at 5, so the parts are "10", 5 - 2 - 1 = 2 characters for "20",
  // and "3".
  if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return std::nullopt;
  const auto x = WholeNumber(text.substr(0, comma), 0, kMaxSide);
  const auto y = WholeNumber(text.substr(comma + 1, at - comma - 1), 0, kMaxSide);
  const auto frame = WholeNumber(text.substr(at + 1), 1, kMaxFrames);
  if (!x || !y || !frame) return std::nullopt;
  return Tap{static_cast<int>(*x), static_cast<int>(*y), *frame};
}

// "X1,Y1@F1:X2,Y2@F2" with F1 < F2, or nullopt.
std::optional<Drag> ParseDrag(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto from = ParseTap(text.substr(0, colon));
  const auto to = ParseTap(text.substr(colon + 1));
  // The frames must differ, not just be in order: DragEvent gives one event a frame and divides by
  // the distance between them.
  if (!from || !to || from->frame >= to->frame) return std::nullopt;
  return Drag{*from, *to};
}

std::optional<Key> KeyNamed(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(name[0]);
  // Letters are keyed by their lowercase character code, so "Q" and "q" name the same key.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<Key>(name[0] - 'A' + 'a');
  if (name == "space") return Key::Space;
  if (name == "shift") return Key::Shift;
  if (name == "enter") return Key::Enter;
  if (name == "escape") return Key::Escape;
  return std::nullopt;
}

// "KEY@FRAME" or "KEY@F1-F2" with F1 < F2, or nullopt.
std::optional<KeyPress> ParseKeyPress(std::string_view text) {
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const auto key = KeyNamed(text.substr(0, at));
  const std::string_view frames = text.substr(at + 1);
  const std::size_t dash = frames.find('-');
  // Without a dash the length is npos, and substr then takes the whole text, so this line reads
  // both forms.
  const auto down = WholeNumber(frames.substr(0, dash), 1, kMaxFrames);
  if (!key || !down) return std::nullopt;
  // A single frame means a press of one frame: "a@5" goes down on 5 and up on 6, while "a@5-9"
  // stays down until 9.
  if (dash == std::string_view::npos) return KeyPress{*key, *down, *down + 1};
  const auto up = WholeNumber(frames.substr(dash + 1), 1, kMaxFrames);
  if (!up || *up <= *down) return std::nullopt;
  return KeyPress{*key, *down, *up};
}

// Returns an error message, or empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, ScreenshotOptions& options) {
  // A repeated --out, --frames or --size replaces the earlier value, while each --press, --drag
  // and --key adds one more. The first problem found ends the parsing.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--items") {
      options.items = true;
      continue;
    }
    // The last word has no value after it, so known options are told apart from unknown words here
    // to give the fitting message.
    if (i + 1 >= args.size())
      return arg == "--out" || arg == "--frames" || arg == "--size" || arg == "--press" || arg == "--drag" ||
                     arg == "--key"
                 ? arg + " needs a value"
                 : "unknown argument '" + arg + "'";
    const std::string& value = args[++i];
    if (arg == "--out") {
      options.out = value;
    } else if (arg == "--frames") {
      const auto frames = WholeNumber(value, 1, kMaxFrames);
      if (!frames) return WholeNumberProblem(arg, value, 1, kMaxFrames);
      options.frames = *frames;
    } else if (arg == "--size") {
      const std::size_t x = value.find('x');
      // The missing x has to be caught first: npos + 1 wraps to 0, and the height would be read
      // from the whole text.
      const auto width = x == std::string::npos
                             ? std::nullopt
                             : WholeNumber(std::string_view(value).substr(0, x), 1, kMaxSide);
      const auto height = x == std::string::npos
                              ? std::nullopt
                              : WholeNumber(std::string_view(value).substr(x + 1), 1, kMaxSide);
      if (!width || !height)
        return "--size needs WIDTHxHEIGHT (1 to " + std::to_string(kMaxSide) + "), not '" + value + "'";
      options.width = static_cast<int>(*width);
      options.height = static_cast<int>(*height);
    } else if (arg == "--press") {
      const auto tap = ParseTap(value);
      if (!tap) return "--press needs X,Y@FRAME (whole numbers, FRAME from 1), not '" + value + "'";
      options.taps.push_back(*tap);
    } else if (arg == "--drag") {
      const auto drag = ParseDrag(value);
      if (!drag)
        return "--drag needs X1,Y1@F1:X2,Y2@F2 (whole numbers, F1 from 1 and before F2), not '" + value + "'";
      options.drags.push_back(*drag);
    } else if (arg == "--key") {
      const auto press = ParseKeyPress(value);
      if (!press)
        return "--key needs KEY@FRAME or KEY@F1-F2 (a letter, space, shift, enter or escape; F1 from 1 "
               "and before F2), not '" +
               value + "'";
      options.keys.push_back(*press);
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (options.out.empty()) return "--out FILE.png is required";
  // These checks wait until all arguments are read, since --frames and --size may follow the input
  // they limit.
  for (const Tap& tap : options.taps) {
    // The release comes one frame after the tap, so with --frames 5 the last frame for a tap is 4.
    if (tap.frame >= options.frames)
      return "--press frame " + std::to_string(tap.frame) + " leaves no frame for the release (--frames " +
             std::to_string(options.frames) + ")";
    // Coordinates start at 0, so a picture 540 wide takes x from 0 to 539.
    if (tap.x >= options.width || tap.y >= options.height)
      return "--press " + std::to_string(tap.x) + "," + std::to_string(tap.y) + " lies outside the picture";
  }
  for (const KeyPress& press : options.keys) {
    // Only the start of the press is limited: a key may still be held when the picture is taken.
    if (press.down >= options.frames)
      return "--key frame " + std::to_string(press.down) + " is not before --frames " +
             std::to_string(options.frames);
  }
  for (const Drag& drag : options.drags) {
    if (drag.to.frame >= options.frames)
      return "--drag ends on frame " + std::to_string(drag.to.frame) + ", not before --frames " +
             std::to_string(options.frames);
    // Checking both ends is enough, since a straight line between two points of a rectangle stays
    // inside it.
    for (const Tap& end : {drag.from, drag.to}) {
      if (end.x >= options.width || end.y >= options.height)
        return "--drag " + std::to_string(end.x) + "," + std::to_string(end.y) + " lies outside the picture";
    }
  }
  return {};
}

// The tap as input sees it: picture pixels with the origin at the bottom left.
InputEvent TapEvent(const Tap& tap, InputEvent::Kind kind, const platform::Window& window) {
  // Flips y against the window's pixel height: in a window 960 high, a tap at y 100 becomes 860.
  return {kind, static_cast<float>(tap.x), static_cast<float>(window.PixelHeight() - tap.y)};
}

// The drag's event on `frame`, if it has one there.
std::optional<InputEvent> DragEvent(const Drag& drag, std::int64_t frame, const platform::Window& window) {
  // The end frames are matched before the range test, so they give the press and release at their
  // exact points and the frames in between give moves.
  if (frame == drag.from.frame) return TapEvent(drag.from, InputEvent::Kind::PointerDown, window);
  if (frame == drag.to.frame) return TapEvent(drag.to, InputEvent::Kind::PointerUp, window);
  if (frame < drag.from.frame || frame > drag.to.frame) return std::nullopt;
  // The share of the way covered by this frame. From 100,100 on frame 2 to 200,300 on frame 6,
  // frame 4 gives t = 2 / 4 = 0.5 and the point 150,200, which is y 760 in a window 960 high.
  const float t =
      static_cast<float>(frame - drag.from.frame) / static_cast<float>(drag.to.frame - drag.from.frame);
  const float x = static_cast<float>(drag.from.x) + t * static_cast<float>(drag.to.x - drag.from.x);
  const float y = static_cast<float>(drag.from.y) + t * static_cast<float>(drag.to.y - drag.from.y);
  return InputEvent{InputEvent::Kind::PointerMove, x, static_cast<float>(window.PixelHeight()) - y};
}

}  // namespace

int RunScreenshot(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                  const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
                  bool physicsDebug, SceneOptions sceneOptions) {
  ScreenshotOptions options;
  // A bad command line returns 2 before a window is opened; failures while running return 1.
  if (const std::string problem = Parse(args, options); !problem.empty()) {
    err << "forgeline screenshot: " << problem << "\n\n" << kUsage;
    return 2;
  }
  try {
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    // With a fixed size the picture keeps the dimensions the taps were checked against, and with
    // vsync off the run need not wait for a display.
    settings.resizable = false;
    settings.vsync = false;
    // The window comes first because the renderer loads its GL functions through it.
    platform::Window window(settings);
    GameSession session(contentDir, dataDir, std::nullopt, sceneOptions);
    session.PhysicsDebug().SetShown(physicsDebug);
    GlRenderer renderer([&](const char* name) { return window.GetProcAddress(name); }, window.IsGles());
    RenderSystem& rendering = session.AttachRenderer(renderer);
    // The UI lays itself out for the input's screen: make that the picture's.
    session.Input().State().SetScreenSize(window.PixelWidth(), window.PixelHeight());
    // The picture shows the game as the player sees it: boot first, then count the frames.
    if (!session.RunUntilGameplay(kMaxBootFrames))
      throw std::runtime_error("the gameplay scene never became active");
    // The contact sheet is built in the scene that is active after boot, so this has to follow
    // RunUntilGameplay; the frames below then run with it in place.
    if (options.items)
      BuildItemContactSheet(session.GetScene(), session.Content(), options.width, options.height);
    // Events are queued before RunFrame so that the frame they name is the one that sees them.
    // Taps go in before drags and drags before keys when several fall on the same frame.
    for (std::int64_t frame = 1; frame <= options.frames; ++frame) {
      for (const Tap& tap : options.taps) {
        if (tap.frame == frame)
          session.Input().State().Queue(TapEvent(tap, InputEvent::Kind::PointerDown, window));
        if (tap.frame + 1 == frame)
          session.Input().State().Queue(TapEvent(tap, InputEvent::Kind::PointerUp, window));
      }
      for (const Drag& drag : options.drags) {
        if (const auto event = DragEvent(drag, frame, window)) session.Input().State().Queue(*event);
      }
      for (const KeyPress& press : options.keys) {
        if (press.down == frame)
          session.Input().State().Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, press.key});
        // A release later than the last frame is not reached, which leaves the key down in the
        // picture.
        if (press.up == frame) session.Input().State().Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, press.key});
      }
      session.GetScene().RunFrame();
    }
    // The scene is drawn here and read back at once, so the picture shows the state after the last
    // frame.
    rendering.Render(window.PixelWidth(), window.PixelHeight());
    const Image picture = renderer.ReadPixels();
    // The renderer was declared after the session and is destroyed before it, so the session lets
    // go of it while it still exists.
    session.DetachRenderer();
    // The success line follows the write, so a write that throws ends in a handler below without
    // reporting a file.
    WritePng(picture, options.out);
    out << "wrote " << options.out << " (" << picture.Width() << "x" << picture.Height() << ", "
        << options.frames << " frames after boot, " << renderer.BackendName() << ", "
        << window.ContextDescription() << ")\n";
    return 0;
  } catch (const platform::PlatformError& error) {
    // A platform error gets its own handler to add the hint about running without a display.
    err << "forgeline screenshot: " << error.what()
        << "\nWithout a display, run with SDL_VIDEODRIVER=offscreen or under xvfb-run.\n";
    return 1;
  } catch (const UsageError& error) {
    // UsageError derives from std::runtime_error, so this handler has to stand before the one for
    // std::exception; otherwise a usage problem would return 1 instead of 2.
    err << "forgeline: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    err << "forgeline screenshot: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace fl::app
