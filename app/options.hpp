#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fl::app {

// A command line that cannot be understood; the message says what was wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<std::string> contentDir;
  std::optional<std::string> dataDir;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> recordFile;     // write the run's input here
  std::optional<std::string> replayFile;     // play this recording back
  std::optional<std::string> dumpStateFile;  // write a summary of the game state at exit
  std::optional<std::string> remoteConfigFile;
  bool physicsDebug = false;              // draw the physics over the scene from the start
  bool fightDummy = false;                // a dummy enemy to fight in each fight stage (a designer's tool)
  std::optional<std::string> fightEnemy;  // instead, an enemy built from this character template
  std::optional<std::string> fightBehaviour;  // fighting with this behaviour (only with fightEnemy)
  bool adsFail = false;  // every rewarded video fails to load, to try the game's answer to that
  // A designer or support tool ("prefs", ...) and its own arguments; empty to play.
  std::string command;
  std::vector<std::string> commandArgs;
};

// Parses the arguments after the program name. Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace fl::app
