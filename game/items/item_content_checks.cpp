/*
 * Checks loaded item content and returns the problems found as a list, changing nothing.
 * CheckItemsContent starts from the whole content: it looks up the database, builds the file name
 * used in messages, then joins the results of CheckItemsDatabase and CheckEveryKindListed. Kinds
 * are told apart by address, not by name, so a database passed in must refer to the same objects
 * that the content returns.
 */
#include "game/items/item_content_checks.hpp"

#include <map>
#include <set>

#include "game/items/item_content.hpp"

namespace fl {

namespace {

using Entry = ItemsDatabase::Entry;

std::string EntryField(std::size_t index) {
  return "archetypes[" + std::to_string(index) + "]";
}

// Depth-first walk of the parent lists that reports each loop once, at the first database entry that leads
// into it.
class LoopFinder {
 public:
  // The loop reachable from `start` that has not been reported yet, as "A -> B -> A"; empty when none.
  std::string Find(const Entry& start) {
    // A search that returns a loop leaves early and skips pop_back, so its entries are still here.
    path_.clear();
    return Visit(start);
  }

 private:
  // A kind with no state has not been reached yet; Visiting means it is on the current path, Done
  // that it is never walked again.
  enum class State { Visiting, Done };

  std::string Visit(const Entry& entry) {
    const InventoryItemArchetype* archetype = entry.Get();
    if (!archetype) return {};
    const auto known = states_.find(archetype);
    if (known != states_.end()) {
      // Reaching a settled kind again is no loop: when A has parents B and C that share the parent
      // D, D is Done by the time C leads to it.
      if (known->second == State::Done) return {};
      return Describe(entry);
    }
    // Marked before the parents are walked; otherwise a loop would recurse without end instead of
    // meeting its own Visiting mark.
    states_[archetype] = State::Visiting;
    path_.push_back(entry);
    for (const Entry& parent : archetype->ParentArchetypes()) {
      std::string loop = Visit(parent);
      if (!loop.empty()) {
        // Everything on the way is settled: the loop is reported once.
        for (const Entry& onPath : path_) states_[onPath.Get()] = State::Done;
        return loop;
      }
    }
    // Keeps path_ equal to the chain of kinds still being visited, which Describe reads.
    path_.pop_back();
    states_[archetype] = State::Done;
    return {};
  }

  std::string Describe(const Entry& closing) const {
    std::string text;
    bool inLoop = false;
    // Entries that only lead into the loop are left out: with the path X, A, B and closing entry A
    // the text is "A" -> "B" -> "A". A kind that is its own parent gives "A" -> "A".
    for (const Entry& onPath : path_) {
      if (onPath.Get() == closing.Get()) inLoop = true;
      if (inLoop) text += "\"" + onPath.Name() + "\" -> ";
    }
    return text + "\"" + closing.Name() + "\"";
  }

  // Kept between Find calls, so a kind settled from one database entry is not walked again from a
  // later one.
  std::map<const InventoryItemArchetype*, State> states_;
  std::vector<Entry> path_;
};

}  // namespace

std::vector<assets::ContentProblem> CheckItemsDatabase(const ItemsDatabase& database,
                                                       const std::string& file) {
  std::vector<assets::ContentProblem> problems;
  const std::vector<Entry>& entries = database.Archetypes();

  std::map<std::int32_t, std::size_t> firstWithId;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    // emplace keeps the earliest index for an id. If different kinds at 0, 2 and 5 share an id,
    // entries 2 and 5 are each reported against entry 0. The same kind listed twice is no clash,
    // hence the address comparison.
    const auto [first, isNew] = firstWithId.emplace(entries[i]->Id(), i);
    if (!isNew && entries[first->second].Get() != entries[i].Get()) {
      problems.push_back({file, EntryField(i),
                          "archetype id " + std::to_string(entries[i]->Id()) + " of \"" + entries[i].Name() +
                              "\" is also the id of \"" + entries[first->second].Name() + "\" (" +
                              EntryField(first->second) + ")"});
    }
  }

  // One finder serves all entries: with A and B as each other's parents at 0 and 1, the loop is
  // reported at archetypes[0] and entry 1 finds both settled.
  LoopFinder loops;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string loop = loops.Find(entries[i]);
    if (!loop.empty()) problems.push_back({file, EntryField(i), "the parent archetypes loop: " + loop});
  }
  return problems;
}

std::vector<assets::ContentProblem> CheckEveryKindListed(const ItemsDatabase& database,
                                                         const assets::ContentDatabase& content) {
  std::set<const InventoryItemArchetype*> listed;
  for (const Entry& entry : database.Archetypes()) listed.insert(entry.Get());
  std::vector<assets::ContentProblem> problems;
  for (const assets::ContentDatabase::Listing& asset : content.List()) {
    if (asset.kind != kItemArchetypesFolder) continue;
    if (listed.count(content.Find<InventoryItemArchetype>(asset.name)) == 0) {
      problems.push_back(
          {asset.file, "",
           "the items database \"" + std::string(ItemsDatabase::kResourceName) +
               "\" does not list this item kind, so no query finds it and saves cannot keep it"});
    }
  }
  return problems;
}

std::vector<assets::ContentProblem> CheckItemsContent(const assets::ContentDatabase& content,
                                                      const std::filesystem::path& contentDir) {
  // A path such as "content/" or "content/." normalizes to one ending in a separator, which has no
  // filename; taking the parent then gives "content" as the last part, and the folder becomes
  // "content/item_databases".
  std::filesystem::path root = std::filesystem::absolute(contentDir).lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  const std::string folder = root.filename().generic_string() + "/" + std::string(kItemDatabasesFolder);
  const std::string name(ItemsDatabase::kResourceName);
  const ItemsDatabase* database = content.Find<ItemsDatabase>(name);
  // Without a database the other checks have nothing to compare with, so this is the only problem
  // returned.
  if (!database) return {{folder, "", "no items database named \"" + name + "\""}};
  std::vector<assets::ContentProblem> problems = CheckItemsDatabase(*database, folder + "/" + name + ".json");
  for (assets::ContentProblem& problem : CheckEveryKindListed(*database, content))
    problems.push_back(std::move(problem));
  return problems;
}

}  // namespace fl
