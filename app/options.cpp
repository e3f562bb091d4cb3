/*
 * Turns the command line into an Options value, or throws UsageError with the reason. ParseOptions
 * reads the words from left to right: TakeGlobalOption tries each as a global option, and what it
 * leaves is either the command or, once there is one, an argument for that command. Rules that
 * involve several options are checked after the loop, so the order in which they were given does
 * not matter. The arguments of a command are collected here but not interpreted.
 */
#include "app/options.hpp"

#include <charconv>
#include <limits>

namespace fl::app {

namespace {

// The whole text has to be the number: from_chars stops at the first foreign character, so for
// "12x" ptr ends before the x and the text is refused. It also accepts no leading space or plus
// sign, and no minus for an unsigned type. A number too large for the type comes back as an error,
// not wrapped. Both limits are inclusive.
template <class Number>
Number ParseNumber(const std::string& option, const std::string& text, Number min, Number max) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || text.empty() || value < min || value > max) {
    throw UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + text + "'");
  }
  return value;
}

// Asked just while no command has been found, so a later word such as "level" is an ordinary
// argument. A new command has to be listed here, or it is refused as an unknown option.
bool IsCommand(const std::string& word) {
  return word == "prefs" || word == "screenshot" || word == "validate-content" || word == "content" ||
         word == "level" || word == "animation";
}

// A command that reads an option of the same name itself keeps it when it follows the command: the
// screenshot's --frames counts the frames after boot, the animation's the frames of its strip.
bool CommandOwns(const std::string& command, const std::string& option) {
  return (command == "screenshot" || command == "animation") && option == "--frames";
}

// Takes the global option at args[i] (and its value, moving i past it); false when args[i] is none.
bool TakeGlobalOption(const std::vector<std::string>& args, std::size_t& i, Options& options) {
  // This reference stays on the option's own word when value() moves i, so the messages below
  // still name the option.
  const std::string& arg = args[i];
  // Takes the next word whatever it looks like: "--content --headless" sets the content folder to
  // "--headless" and does not turn on headless. The caller's i then rests on the value, and its
  // loop steps past it.
  auto value = [&]() -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
    return args[++i];
  };
  if (arg == "--help" || arg == "-h") {
    // Parsing goes on after this flag, so a bad word later in the line still throws.
    options.help = true;
  } else if (arg == "--headless") {
    options.headless = true;
  } else if (arg == "--frames") {
    // Zero is a valid count and differs from the option being absent, which leaves the optional
    // empty.
    options.frames = ParseNumber<std::int64_t>(arg, value(), 0, std::numeric_limits<std::int64_t>::max());
  } else if (arg == "--content") {
    // An option with a value that is given twice keeps the later value.
    options.contentDir = value();
  } else if (arg == "--data-dir") {
    options.dataDir = value();
  } else if (arg == "--seed") {
    options.seed = ParseNumber<std::uint32_t>(arg, value(), 0, std::numeric_limits<std::uint32_t>::max());
  } else if (arg == "--record") {
    options.recordFile = value();
  } else if (arg == "--replay") {
    options.replayFile = value();
  } else if (arg == "--remote-config") {
    options.remoteConfigFile = value();
  } else if (arg == "--physics-debug") {
    options.physicsDebug = true;
  } else if (arg == "--fight-dummy") {
    options.fightDummy = true;
  } else if (arg == "--fight-enemy") {
    options.fightEnemy = value();
  } else if (arg == "--behaviour") {
    options.fightBehaviour = value();
  } else if (arg == "--ads-fail") {
    options.adsFail = true;
  } else if (arg == "--dump-state") {
    options.dumpStateFile = value();
  } else {
    return false;
  }
  return true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // After "--" every word goes to the command as it is, so a value may look like an option.
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Taken before the word is handled, so the command's own name is not also stored as its first
    // argument.
    const bool afterCommand = !options.command.empty();
    if (optionsEnded) {
      options.commandArgs.push_back(arg);
    } else if (afterCommand && arg == "--") {
      // The first "--" after the command is dropped and a second one is passed on like any word.
      // Before a command "--" is an unknown option.
      optionsEnded = true;
    } else if ((afterCommand && CommandOwns(options.command, arg)) || !TakeGlobalOption(args, i, options)) {
      // CommandOwns is tested first, so TakeGlobalOption does not consume an option the command
      // reads itself. With "--frames 5 screenshot --frames 9", frames becomes 5 and the command
      // receives "--frames" and "9"; the 9 arrives here on the next pass, as a word that is no
      // global option.
      if (afterCommand) {
        options.commandArgs.push_back(arg);
      } else if (IsCommand(arg)) {
        options.command = arg;
      } else {
        throw UsageError("unknown option '" + arg + "'");
      }
    }
  }
  // Without a window there is no one to close the game, so the run needs an end from elsewhere.
  // The test is for presence, so "--frames 0" passes. It applies to a line with a command as well.
  if (options.headless && !options.frames && !options.replayFile) {
    throw UsageError("--headless needs --frames N (or --replay FILE)");
  }
  if (options.recordFile && options.replayFile) throw UsageError("--record and --replay cannot be combined");
  // The reverse is allowed: --fight-enemy alone leaves the enemy its template's behaviour.
  if (options.fightBehaviour && !options.fightEnemy)
    throw UsageError(
        "--behaviour chooses the fighting behaviour of --fight-enemy TEMPLATE, which is missing");
  return options;
}

// The text is written by hand, apart from the parser: a new option or command needs a line here as
// well as in TakeGlobalOption or IsCommand.
std::string UsageText() {
  return "Usage: forgeline [options]\n"
         "       forgeline [options] prefs list | get KEY | set KEY VALUE [--int|--float|--string] | delete "
         "KEY "
         "| reset\n"
         "       forgeline [options] screenshot --out FILE.png [--frames N] [--size WxH] [--items]\n"
         "       forgeline [options] validate-content [DIR]\n"
         "       forgeline [options] content assign-ids [DIR]\n"
         "       forgeline [options] level INDEX [--bonus] [--json]\n"
         "       forgeline [options] animation STATE [--weapon-type N] [--shield] [--frames N] --out "
         "FILE.png\n"
         "       forgeline [options] animation --list\n"
         "\n"
         "Plays Forgeline in a window, or runs it without one. Options may also follow a command (the\n"
         "screenshot's and the animation's --frames are their own); after \"--\" every word goes to the\n"
         "command as it is.\n"
         "\n"
         "Options:\n"
         "  --headless        run without a window (needs --frames or --replay)\n"
         "  --frames N        stop after N frames of 1/60 s\n"
         "  --content DIR     read the game's content from DIR\n"
         "  --data-dir DIR    keep saved progress in DIR (default: $XDG_DATA_HOME/forgeline)\n"
         "  --seed N          seed the random generator used for looks\n"
         "  --record FILE     write this run's input, by frame, to FILE\n"
         "  --replay FILE     play a recorded run back; ends where the recording ends\n"
         "  --dump-state FILE write a summary of the game state to FILE at exit\n"
         "  --remote-config FILE  read the remote configuration from FILE (default: remote_config.json in "
         "the\n"
         "                    data folder, when there is one)\n"
         "  --physics-debug   draw colliders over the scene, in the window and in screenshots (the P key\n"
         "                    switches it in the window)\n"
         "  --fight-dummy     a designer's fight: when a fight stage opens, a dummy enemy with bare fists\n"
         "                    walks up to the player; the fight starts once a weapon from the field is\n"
         "                    dropped on the character, and the dummy's AI fights back while it holds\n"
         "                    its ground (in the window and in screenshots)\n"
         "  --fight-enemy TEMPLATE  as --fight-dummy, but the enemy is built by the game's enemy builder\n"
         "                    from the character template TEMPLATE (one with an AI) and the fight stage's\n"
         "                    own health, strength, weapon and shield, and fights with its AI\n"
         "  --behaviour NAME  with --fight-enemy: the enemy fights with the behaviour NAME\n"
         "                    (content/enemy_behaviours) instead of its template's\n"
         "  --ads-fail        rewarded videos fail to load; otherwise a video is a stand-in screen in the\n"
         "                    window (claim the reward or close it), granted after its 3 s without one\n"
         "  --help            show this text\n"
         "\n"
         "Commands:\n"
         "  prefs ...         read or change saved progress (for support, QA and designers)\n"
         "  screenshot ...    boot the game and write its picture to a PNG file\n"
         "  validate-content [DIR]  check every content file and report each problem\n"
         "  content assign-ids [DIR]  give every item kind without an id a fresh one and save its file\n"
         "  level INDEX [--bonus] [--json]  print the level that index produces from the saved progress\n"
         "  animation STATE ...  write a strip of frames of one state of the player's animation to a PNG\n"
         "                    file; --list prints the states\n";
}

}  // namespace fl::app
