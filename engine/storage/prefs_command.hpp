#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/storage/preference_key_types.hpp"
#include "engine/storage/preference_store.hpp"

namespace fl {

// The "prefs" tool for support and QA, on the words after "prefs":
//   list                                   every key as KEY<TAB>TYPE<TAB>VALUE, sorted by key, followed by
//                                          <TAB>(note) when the game does not read the key as stored: a key
//                                          it does not know, or one it reads as another type (so it ignores
//                                          it)
//   get KEY                                the value alone
//   set KEY VALUE [--int|--float|--string] a key the game knows (`keyTypes`) gets the type the game reads it
//                                          as: the value is converted to it, or refused, as is a flag naming
//                                          another type. Other keys take the flag's type, else one guessed
//                                          from the value (an integer text is an int, else a number a float,
//                                          else a string), and a note on `err` says the game does not know
//                                          the key.
//   delete KEY
//   reset                                  deletes every key
// Returns 0 on success, 1 when the key is missing or the store fails, 2 on bad usage or a refused value (the
// reason goes to `err`, with the usage for bad usage).
// After the keys, list explains on `err` the keys whose purpose their name does not tell (inventory backups).
// In list output, tabs, line breaks and carriage returns inside keys and values show as \t, \n and \r so each
// key stays on one line; get prints the value unchanged.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    const PreferenceKeyTypes& keyTypes, std::ostream& out, std::ostream& err);

// The same on an open store.
int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store,
                    const PreferenceKeyTypes& keyTypes, std::ostream& out, std::ostream& err);

}  // namespace fl
