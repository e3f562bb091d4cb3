/*
 * Turns a command line into one run and its exit code. Options are parsed first, then the random
 * generator is seeded, and the rest is a chain of checks ordered by what each command needs: prefs
 * uses only the data folder, the two content tools may name their own folder, and the remaining
 * commands and the game need an existing content folder. When no command matches, control reaches
 * Play. Errors from the commands and the game arrive as exceptions and become messages and exit
 * codes in the handlers at the end.
 */
#include "app/forgeline_main.hpp"

#include <exception>
#include <filesystem>
#include <random>

#include "app/animation_command.hpp"
#include "app/game_content.hpp"
#include "app/game_session.hpp"
#include "app/level_command.hpp"
#include "app/options.hpp"
#include "app/output_files.hpp"
#include "app/paths.hpp"
#include "app/screenshot_command.hpp"
#include "engine/assets/validate_content.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_recording.hpp"
#include "engine/platform/window.hpp"
#include "engine/storage/prefs_command.hpp"
#include "game/core/preference_keys.hpp"
#include "game/items/assign_ids.hpp"

namespace fl::app {

int RunForgeline(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& error) {
    err << "forgeline: " << error.what() << "\n\n" << UsageText();
    return 2;
  }
  if (options.help) {
    out << UsageText();
    return 0;
  }
  // Every run has a seed, chosen here when none is given, so a recording can always reproduce it.
  if (!options.seed) options.seed = std::random_device{}();
  // From here on options.seed holds a value, which Play relies on when it writes a recording. A
  // replay seeds the generator again from its own file.
  GlobalRandom().Seed(*options.seed);
  try {
    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    // Handled before ResolveContentDir, so this command does not depend on a content folder.
    if (options.command == "prefs") {
      return RunPrefsCommand(options.commandArgs, dataDir, GamePreferenceKeyTypes(), out, err);
    }
    const std::filesystem::path contentDir = ResolveContentDir(options.contentDir);
    if (options.command == "validate-content") {
      const std::filesystem::path dir =
          options.commandArgs.empty() ? contentDir : std::filesystem::path(options.commandArgs.front());
      if (options.commandArgs.size() > 1) throw UsageError("validate-content takes at most one folder");
      return assets::RunValidateContent(GameContentRegistry(), dir, out, err);
    }
    if (options.command == "content") {
      const auto& args = options.commandArgs;
      // With "content assign-ids" args has one entry and the resolved content folder is used; with
      // "content assign-ids DIR" it has two and DIR is used.
      if (args.empty() || args[0] != "assign-ids" || args.size() > 2) {
        throw UsageError("content needs the tool to run: content assign-ids [DIR]");
      }
      return RunAssignIds(args.size() == 2 ? std::filesystem::path(args[1]) : contentDir, out, err);
    }
    // Stands after the two content tools because they can be given another folder, so this one
    // need not exist for them.
    if (!std::filesystem::is_directory(contentDir)) {
      err << "forgeline: the content folder " << contentDir << " does not exist\n";
      return 1;
    }
    // Before anything starts: a run that cannot save its recording or dump would be lost at the end.
    if (options.command.empty()) CheckOutputFiles(options);
    // An existing folder is left as it is. Coming after the content check, a mistyped content
    // folder does not leave a new data folder behind.
    std::filesystem::create_directories(dataDir);
    if (options.command == "screenshot")
      return RunScreenshot(options.commandArgs, contentDir, dataDir, out, err, options.physicsDebug,
                           SceneOptionsFor(options));
    if (options.command == "level")
      return RunLevelCommand(options.commandArgs, contentDir, dataDir, out, err);
    if (options.command == "animation")
      return RunAnimationCommand(options.commandArgs, contentDir, dataDir, out, err);
    if (options.remoteConfigFile && !std::filesystem::is_regular_file(*options.remoteConfigFile)) {
      err << "forgeline: the remote configuration file \"" << *options.remoteConfigFile
          << "\" does not exist\n";
      return 1;
    }
    return Play(options, contentDir, dataDir, err);
  } catch (const platform::PlatformError& error) {
    err << "forgeline: " << error.what()
        << "\nWithout a display, run with SDL_VIDEODRIVER=offscreen, under xvfb-run, or with --headless.\n";
    return 1;
  } catch (const UsageError& error) {
    err << "forgeline: " << error.what() << "\n\n" << UsageText();
    return 2;
  } catch (const assets::ContentError& error) {
    // Broken content: every problem on its own line, and the game does not start.
    for (const assets::ContentProblem& problem : error.Problems()) err << problem.Line() << "\n";
    err << "forgeline: the content has " << error.Problems().size() << " problem(s); the game cannot start\n";
    return 2;
  } catch (const RecordingError& error) {
    err << "forgeline: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    // Handlers are tried from top to bottom, so this general one has to stay last; placed higher,
    // it would take the place of any handler below it whose type derives from std::exception.
    err << "forgeline: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace fl::app
