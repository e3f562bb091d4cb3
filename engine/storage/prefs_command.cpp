/*
 * Runs the prefs tool in two stages: the words are parsed into a Command, then the Command is
 * carried out on a store. Parsing needs no store, so a usage error or refused value ends the run
 * before a database is opened. Type rules are settled while parsing, and Execute relies on that
 * when it converts the value. Results go to the output stream, while errors and remarks go to the
 * error stream, so the output can be read by scripts. The two entry points differ in whether they
 * open the SQLite store themselves or are given one.
 */
#include "engine/storage/prefs_command.hpp"

#include <cctype>
#include <exception>
#include <optional>
#include <ostream>

#include "engine/storage/number_text.hpp"
#include "engine/storage/sqlite_preference_store.hpp"

namespace fl {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "usage: prefs list\n"
    "       prefs get KEY\n"
    "       prefs set KEY VALUE [--int|--float|--string]\n"
    "       prefs delete KEY\n"
    "       prefs reset\n";

enum class Verb { List, Get, Set, Delete, Reset };

// A parsed command line. Only set fills in type, value and note; list and reset leave the key
// empty too.
struct Command {
  Verb verb = Verb::List;
  std::string key;
  PreferenceType type = PreferenceType::String;
  std::string value;
  // Said on err after a set of a key the game does not know.
  std::string note;
};

// A usage error (printed with the usage) or a refused value (printed alone).
struct UsageError {
  std::string message;
  bool showUsage = true;
};

// For values that are understood but cannot be accepted, where printing the usage would not help.
[[noreturn]] void Refuse(std::string message) {
  throw UsageError{std::move(message), false};
}

// Checks the shape only, an optional minus and then digits, and not the range: "99999999999"
// passes here although it does not fit an int32. A lone "-" fails.
bool LooksLikeInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    // The cast is needed because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// None means the word is no type flag; the caller turns that into a usage error.
std::optional<PreferenceType> TypeFlag(std::string_view flag) {
  if (flag == "--int") return PreferenceType::Int;
  if (flag == "--float") return PreferenceType::Float;
  if (flag == "--string") return PreferenceType::String;
  return std::nullopt;
}

// "an int", "a float", "a string".
std::string WithArticle(PreferenceType type) {
  return (type == PreferenceType::Int ? "an " : "a ") + std::string(PreferenceTypeName(type));
}

// Guesses in the order int, float, string: "12" is an int, "1.5" and "1e3" are floats, "abc" is a
// string.
PreferenceType InferType(const std::string& value) {
  if (LooksLikeInteger(value)) {
    // An integer too large for int32 is refused instead of falling through to float, where it
    // could silently lose digits.
    if (!ParseInt32(value)) {
      Refuse("\"" + value + "\" is outside the 32-bit integer range; add --float or --string");
    }
    return PreferenceType::Int;
  }
  return ParseFloat(value) ? PreferenceType::Float : PreferenceType::String;
}

// Refuses a value that is no text of `type`; `forKey` names why the type is wanted, when it is the game's.
void CheckValueFits(const std::string& value, PreferenceType type, const std::string& forKey) {
  // The reason is added only for a key the game knows; for other keys the type came from the flag
  // or the guess.
  const std::string why = forKey.empty() ? "" : "; the game reads " + forKey + " as " + WithArticle(type);
  // There is no check for String, since any text fits it.
  if (type == PreferenceType::Int && !ParseInt32(value))
    Refuse("\"" + value + "\" is not a 32-bit integer" + why);
  if (type == PreferenceType::Float && !ParseFloat(value))
    Refuse("\"" + value + "\" is not a finite number" + why);
}

// Settles the type of a set: the game's type for a known key, else the flag, else the guess. The
// command it returns holds a value that parses as its type, which Execute depends on.
Command ParseSet(const std::vector<std::string>& args, const PreferenceKeyTypes& keyTypes) {
  // The count includes the word "set" itself, so three words mean no flag and four mean one.
  if (args.size() != 3 && args.size() != 4) throw UsageError{"set takes KEY VALUE and an optional type flag"};
  Command command{Verb::Set, args[1], PreferenceType::String, args[2], {}};
  std::optional<PreferenceType> flagged;
  if (args.size() == 4) {
    flagged = TypeFlag(args[3]);
    if (!flagged) throw UsageError{"unknown type flag \"" + args[3] + "\""};
  }
  if (const std::optional<PreferenceType> known = keyTypes.Find(command.key)) {
    // A flag that agrees with the game's type is accepted. One that differs is refused even if the
    // value would fit, because the game would read its default instead of the stored value.
    if (flagged && *flagged != *known) {
      Refuse("the game reads " + command.key + " as " + WithArticle(*known) + ", so it would ignore " +
             WithArticle(*flagged) + "; leave out " + args[3]);
    }
    command.type = *known;
    // The value is judged by the known type, not by its looks: "7" for a float key is checked as a
    // float and stored as one.
    CheckValueFits(command.value, command.type, command.key);
    return command;
  }
  command.type = flagged ? *flagged : InferType(command.value);
  // This can fail only for a flagged type, as in "abc --int"; a guessed type already fits its
  // value.
  CheckValueFits(command.value, command.type, "");
  command.note = "\"" + command.key + "\" is not a key the game knows; stored as " +
                 WithArticle(command.type) + (flagged ? "" : " (guessed from the value)");
  return command;
}

Command ParseCommand(const std::vector<std::string>& args, const PreferenceKeyTypes& keyTypes) {
  if (args.empty()) throw UsageError{"missing command"};
  const std::string& verb = args[0];
  // Set checks its own argument count, so it leaves before the fixed counts below.
  if (verb == "set") return ParseSet(args, keyTypes);
  if ((verb == "list" || verb == "reset") && args.size() == 1) {
    return Command{verb == "list" ? Verb::List : Verb::Reset, {}, PreferenceType::String, {}, {}};
  }
  if ((verb == "get" || verb == "delete") && args.size() == 2) {
    return Command{verb == "get" ? Verb::Get : Verb::Delete, args[1], PreferenceType::String, {}, {}};
  }
  // A known verb arrives here only when its count did not match above, so it gets a more precise
  // message than an unknown word.
  if (verb == "list" || verb == "reset" || verb == "get" || verb == "delete") {
    throw UsageError{"wrong number of arguments for " + verb};
  }
  throw UsageError{"unknown command \"" + verb + "\""};
}

// Turns a UsageError into text on err and an empty result, which both entry points answer with
// kBadUsage. UsageError does not derive from std::exception, so the handlers around the store
// would not catch it.
std::optional<Command> ParseOrExplain(const std::vector<std::string>& args,
                                      const PreferenceKeyTypes& keyTypes, std::ostream& err) {
  try {
    return ParseCommand(args, keyTypes);
  } catch (const UsageError& error) {
    err << "prefs: " << error.message << '\n';
    if (error.showUsage) err << kUsage;
    return std::nullopt;
  }
}

// What the game makes of a stored entry, when that is not simply its value.
std::string ReadingNote(const PreferenceEntry& entry, const PreferenceKeyTypes& keyTypes) {
  const std::optional<PreferenceType> known = keyTypes.Find(entry.key);
  if (!known) return "(not a key the game knows)";
  // Stores give the default for a key read as another type, so an int 3 under a key the game reads
  // as float has no effect there.
  if (*known != entry.type)
    return "(the game reads it as " + WithArticle(*known) + " and ignores this value)";
  return "";
}

// Keeps tabs and line breaks inside a key or value from being taken for the separators of the
// list.
std::string OnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      line += "\\t";
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  return line;
}

// Keys whose purpose is not plain from their name; list explains them after the keys (on `err`, so the list
// itself stays KEY<TAB>TYPE<TAB>VALUE).
struct KeyNote {
  std::string_view prefix;
  std::string_view note;
};
constexpr KeyNote kKeyNotes[] = {
    {"INVENTORY_BACKUP_",
     "INVENTORY_BACKUP_<UTC time>: a stored inventory that could not be restored in full, copied aside once "
     "when the game started without the damaged entries; safe to delete once looked at"},
};

void ExplainListedKeys(const std::vector<PreferenceEntry>& entries, std::ostream& err) {
  for (const KeyNote& note : kKeyNotes) {
    for (const PreferenceEntry& entry : entries) {
      if (entry.key.starts_with(note.prefix)) {
        err << "prefs: " << note.note << '\n';
        // One match is enough: two backups in the list still print the note once.
        break;
      }
    }
  }
}

// Searches the full list because an entry carries its value as text whatever its type, while the
// typed getters cannot tell a missing key from a default.
std::optional<PreferenceEntry> FindEntry(PreferenceStore& store, const std::string& key) {
  for (PreferenceEntry& entry : store.List()) {
    // The entry belongs to the temporary list, which dies on return, so its strings are moved out
    // instead of copied.
    if (entry.key == key) return std::move(entry);
  }
  return std::nullopt;
}

// Carries out a parsed command and returns the exit code. Failures of the store pass through as
// exceptions for the caller to report.
int Execute(const Command& command, PreferenceStore& store, const PreferenceKeyTypes& keyTypes,
            std::ostream& out, std::ostream& err) {
  switch (command.verb) {
    case Verb::List: {
      const std::vector<PreferenceEntry> entries = store.List();
      for (const PreferenceEntry& entry : entries) {
        out << OnOneLine(entry.key) << '\t' << PreferenceTypeName(entry.type) << '\t'
            << OnOneLine(entry.value);
        const std::string note = ReadingNote(entry, keyTypes);
        // The fourth column appears only when there is something to say; a plain entry has three.
        if (!note.empty()) out << '\t' << note;
        out << '\n';
      }
      ExplainListedKeys(entries, err);
      return kOk;
    }
    case Verb::Get:
      if (const std::optional<PreferenceEntry> entry = FindEntry(store, command.key)) {
        out << entry->value << '\n';
        return kOk;
      }
      // A missing key leaves the switch here and for delete, to share the message and kFailed at
      // the end.
      break;
    case Verb::Set:
      // The optional is dereferenced unchecked because ParseSet has already parsed the same text
      // as this type.
      if (command.type == PreferenceType::Int) store.SetInt(command.key, *ParseInt32(command.value));
      if (command.type == PreferenceType::Float) store.SetFloat(command.key, *ParseFloat(command.value));
      if (command.type == PreferenceType::String) store.SetString(command.key, command.value);
      if (!command.note.empty()) err << "prefs: " << command.note << '\n';
      return kOk;
    case Verb::Delete:
      // DeleteKey reports nothing, so the key is looked up first to tell a deletion from a missing
      // key.
      if (store.HasKey(command.key)) {
        store.DeleteKey(command.key);
        return kOk;
      }
      break;
    case Verb::Reset:
      store.DeleteAll();
      out << "All preferences deleted.\n";
      return kOk;
  }
  err << "prefs: no key \"" << command.key << "\"\n";
  return kFailed;
}

int ExecuteReportingFailures(const Command& command, PreferenceStore& store,
                             const PreferenceKeyTypes& keyTypes, std::ostream& out, std::ostream& err) {
  try {
    return Execute(command, store, keyTypes, out, err);
  } catch (const std::exception& failure) {
    err << "prefs: " << failure.what() << '\n';
    return kFailed;
  }
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    const PreferenceKeyTypes& keyTypes, std::ostream& out, std::ostream& err) {
  const std::optional<Command> command = ParseOrExplain(args, keyTypes, err);
  if (!command) return kBadUsage;
  try {
    // The tool may wait for the game to finish a write; what the store still refuses then is not saved.
    SqlitePreferenceStore store(dataDir, SqlitePreferenceStore::LockWait::Patient);
    // Calls Execute directly because opening the store and retrying its writes can throw as well,
    // and one handler covers all three.
    const int result = Execute(*command, store, keyTypes, out, err);
    // A set can return kOk while its write is still held in memory, so success counts only once
    // nothing is waiting.
    if (result == kOk && !store.RetryDeferredWrites()) {
      err << "prefs: the change was not saved (" << store.Refusal() << ")\n";
      return kFailed;
    }
    return result;
  } catch (const std::exception& failure) {
    err << "prefs: " << failure.what() << '\n';
    return kFailed;
  }
}

int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store,
                    const PreferenceKeyTypes& keyTypes, std::ostream& out, std::ostream& err) {
  const std::optional<Command> command = ParseOrExplain(args, keyTypes, err);
  if (!command) return kBadUsage;
  return ExecuteReportingFailures(*command, store, keyTypes, out, err);
}

}  // namespace fl
