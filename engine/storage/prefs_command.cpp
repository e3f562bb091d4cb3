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

struct Command {
  Verb verb = Verb::List;
  std::string key;
  PreferenceType type = PreferenceType::String;
  std::string value;
};

// A value that fits none of the wanted type, or a usage error; the message is printed before the usage.
struct UsageError {
  std::string message;
};

bool LooksLikeInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::optional<PreferenceType> TypeFlag(std::string_view flag) {
  if (flag == "--int") return PreferenceType::Int;
  if (flag == "--float") return PreferenceType::Float;
  if (flag == "--string") return PreferenceType::String;
  return std::nullopt;
}

PreferenceType InferType(const std::string& value) {
  if (LooksLikeInteger(value)) {
    if (!ParseInt32(value)) {
      throw UsageError{"\"" + value + "\" is outside the 32-bit integer range; add --float or --string"};
    }
    return PreferenceType::Int;
  }
  return ParseFloat(value) ? PreferenceType::Float : PreferenceType::String;
}

Command ParseSet(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) throw UsageError{"set takes KEY VALUE and an optional type flag"};
  Command command{Verb::Set, args[1], PreferenceType::String, args[2]};
  if (args.size() == 3) {
    command.type = InferType(command.value);
    return command;
  }
  const std::optional<PreferenceType> type = TypeFlag(args[3]);
  if (!type) throw UsageError{"unknown type flag \"" + args[3] + "\""};
  command.type = *type;
  if (command.type == PreferenceType::Int && !ParseInt32(command.value)) {
    throw UsageError{"\"" + command.value + "\" is not a 32-bit integer"};
  }
  if (command.type == PreferenceType::Float && !ParseFloat(command.value)) {
    throw UsageError{"\"" + command.value + "\" is not a finite number"};
  }
  return command;
}

Command ParseCommand(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{"missing command"};
  const std::string& verb = args[0];
  if (verb == "set") return ParseSet(args);
  if ((verb == "list" || verb == "reset") && args.size() == 1) {
    return Command{verb == "list" ? Verb::List : Verb::Reset, {}, PreferenceType::String, {}};
  }
  if ((verb == "get" || verb == "delete") && args.size() == 2) {
    return Command{verb == "get" ? Verb::Get : Verb::Delete, args[1], PreferenceType::String, {}};
  }
  if (verb == "list" || verb == "reset" || verb == "get" || verb == "delete") {
    throw UsageError{"wrong number of arguments for " + verb};
  }
  throw UsageError{"unknown command \"" + verb + "\""};
}

std::optional<Command> ParseOrExplain(const std::vector<std::string>& args, std::ostream& err) {
  try {
    return ParseCommand(args);
  } catch (const UsageError& error) {
    err << "prefs: " << error.message << '\n' << kUsage;
    return std::nullopt;
  }
}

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
        break;
      }
    }
  }
}

std::optional<PreferenceEntry> FindEntry(PreferenceStore& store, const std::string& key) {
  for (PreferenceEntry& entry : store.List()) {
    if (entry.key == key) return std::move(entry);
  }
  return std::nullopt;
}

int Execute(const Command& command, PreferenceStore& store, std::ostream& out, std::ostream& err) {
  switch (command.verb) {
    case Verb::List: {
      const std::vector<PreferenceEntry> entries = store.List();
      for (const PreferenceEntry& entry : entries) {
        out << OnOneLine(entry.key) << '\t' << PreferenceTypeName(entry.type) << '\t'
            << OnOneLine(entry.value) << '\n';
      }
      ExplainListedKeys(entries, err);
      return kOk;
    }
    case Verb::Get:
      if (const std::optional<PreferenceEntry> entry = FindEntry(store, command.key)) {
        out << entry->value << '\n';
        return kOk;
      }
      break;
    case Verb::Set:
      if (command.type == PreferenceType::Int) store.SetInt(command.key, *ParseInt32(command.value));
      if (command.type == PreferenceType::Float) store.SetFloat(command.key, *ParseFloat(command.value));
      if (command.type == PreferenceType::String) store.SetString(command.key, command.value);
      return kOk;
    case Verb::Delete:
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

int ExecuteReportingFailures(const Command& command, PreferenceStore& store, std::ostream& out,
                             std::ostream& err) {
  try {
    return Execute(command, store, out, err);
  } catch (const std::exception& failure) {
    err << "prefs: " << failure.what() << '\n';
    return kFailed;
  }
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  const std::optional<Command> command = ParseOrExplain(args, err);
  if (!command) return kBadUsage;
  try {
    SqlitePreferenceStore store(dataDir);
    return Execute(*command, store, out, err);
  } catch (const std::exception& failure) {
    err << "prefs: " << failure.what() << '\n';
    return kFailed;
  }
}

int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store, std::ostream& out,
                    std::ostream& err) {
  const std::optional<Command> command = ParseOrExplain(args, err);
  if (!command) return kBadUsage;
  return ExecuteReportingFailures(*command, store, out, err);
}

}  // namespace fl
