#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/storage/preference_store.hpp"

namespace fl {

// The "prefs" tool for support and QA, on the words after "prefs":
//   list                                   every key as KEY<TAB>TYPE<TAB>VALUE, sorted by key
//   get KEY                                the value alone
//   set KEY VALUE [--int|--float|--string] without a flag: an integer text is an int, else a number a float,
//                                          else a string
//   delete KEY
//   reset                                  deletes every key
// Returns 0 on success, 1 when the key is missing or the store fails, 2 on bad usage (usage goes to `err`).
// After the keys, list explains on `err` the keys whose purpose their name does not tell (inventory backups).
// In list output, tabs, line breaks and carriage returns inside keys and values show as \t, \n and \r so each
// key stays on one line; get prints the value unchanged.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

// The same on an open store.
int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store, std::ostream& out,
                    std::ostream& err);

}  // namespace fl
