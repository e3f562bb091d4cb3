#include "app/screenshot_command.hpp"

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

#include "app/game_session.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene.hpp"

namespace fl::app {

namespace {

constexpr const char* kUsage = "Usage: forgeline screenshot --out FILE.png [--frames N] [--size WxH]\n";
constexpr int kMaxSide = 8192;
constexpr std::int64_t kMaxFrames = 1'000'000;
// Ten seconds of game for the boot scene to hand over to the gameplay scene.
constexpr std::int64_t kMaxBootFrames = 600;

struct ScreenshotOptions {
  std::string out;
  std::int64_t frames = 1;
  int width = 540;
  int height = 960;
};

std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || ptr != text.data() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

// Returns an error message, or empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, ScreenshotOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i + 1 >= args.size())
      return arg == "--out" || arg == "--frames" || arg == "--size" ? arg + " needs a value"
                                                                    : "unknown argument '" + arg + "'";
    const std::string& value = args[++i];
    if (arg == "--out") {
      options.out = value;
    } else if (arg == "--frames") {
      const auto frames = WholeNumber(value, 1, kMaxFrames);
      if (!frames)
        return "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + value +
               "'";
      options.frames = *frames;
    } else if (arg == "--size") {
      const std::size_t x = value.find('x');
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
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (options.out.empty()) return "--out FILE.png is required";
  return {};
}

}  // namespace

int RunScreenshot(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                  const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  ScreenshotOptions options;
  if (const std::string problem = Parse(args, options); !problem.empty()) {
    err << "forgeline screenshot: " << problem << "\n\n" << kUsage;
    return 2;
  }
  try {
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.resizable = false;
    settings.vsync = false;
    platform::Window window(settings);
    GameSession session(contentDir, dataDir, std::nullopt);
    GlRenderer renderer([&](const char* name) { return window.GetProcAddress(name); }, window.IsGles());
    RenderSystem& rendering = session.AttachRenderer(renderer);
    // The picture shows the game as the player sees it: boot first, then count the frames.
    if (!session.RunUntilGameplay(kMaxBootFrames))
      throw std::runtime_error("the gameplay scene never became active");
    for (std::int64_t i = 0; i < options.frames; ++i) session.GetScene().RunFrame();
    rendering.Render(window.PixelWidth(), window.PixelHeight());
    const Image picture = renderer.ReadPixels();
    session.DetachRenderer();
    WritePng(picture, options.out);
    out << "wrote " << options.out << " (" << picture.Width() << "x" << picture.Height() << ", "
        << options.frames << " frames after boot, " << renderer.BackendName() << ", "
        << window.ContextDescription() << ")\n";
    return 0;
  } catch (const platform::PlatformError& error) {
    err << "forgeline screenshot: " << error.what()
        << "\nWithout a display, run with SDL_VIDEODRIVER=offscreen or under xvfb-run.\n";
    return 1;
  } catch (const std::exception& error) {
    err << "forgeline screenshot: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace fl::app
