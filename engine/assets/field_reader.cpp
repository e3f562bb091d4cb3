/*
 * Looks up members of one JSON object, remembers which names were asked for, and appends problems
 * to the list shared through the context. Lookups go through Member, whose notes
 * ReportUnknownFields later compares with what the object really holds, so that call belongs after
 * the last read.
 */
#include "engine/assets/field_reader.hpp"

#include <algorithm>

namespace fl::assets {

FieldReader::FieldReader(const json::Value& object, std::string path, ReadContext& context)
    : object_(object), path_(std::move(path)), context_(context) {}

std::string FieldReader::FieldPath(std::string_view name) const {
  // The file's top-level object can have an empty path: "width" then stays "width", while under
  // "door" it becomes "door.width".
  if (path_.empty()) return std::string(name);
  std::string path = path_;
  path += '.';
  path += name;
  return path;
}

const json::Value* FieldReader::Member(std::string_view name, bool required) {
  // Noted before the lookup, so a member that is present but null is not reported as unknown
  // later.
  read_.emplace_back(name);
  const auto found = object_.find(std::string(name));
  if (found == object_.end() || found->is_null()) {
    if (required) Report(FieldPath(name), "missing required field");
    return nullptr;
  }
  return &*found;
}

bool FieldReader::Has(std::string_view name) {
  return Member(name, false) != nullptr;
}

bool FieldReader::HasProblem(std::string_view name) const {
  const std::string path = FieldPath(name);
  // The path must match exactly: a problem at "items[2]" does not count as one at "items".
  return std::any_of(
      context_.problems->begin(), context_.problems->end(),
      [&](const ContentProblem& problem) { return problem.file == context_.file && problem.field == path; });
}

void FieldReader::Problem(std::string_view name, std::string message) {
  Report(FieldPath(name), std::move(message));
}

void FieldReader::Report(std::string field, std::string message) {
  context_.problems->push_back({context_.file, std::move(field), std::move(message)});
}

void FieldReader::AddObjectRef(const json::Value& value, std::string field, bool wantsComponent,
                               ObjectRefSink::Assign assign) {
  if (!value.is_string()) {
    Report(std::move(field), Expected(wantsComponent ? "a component path" : "an object path", value));
    return;
  }
  if (!context_.objects) {
    Report(std::move(field), "references to objects are only possible inside templates and scenes");
    return;
  }
  // Only the text is handed over here; `assign` runs later, when the target object exists.
  context_.objects->AddObjectRef(value.get<std::string>(), std::move(field), wantsComponent,
                                 std::move(assign));
}

void FieldReader::ReportUnknownFields() {
  for (const auto& member : object_.items()) {
    if (std::find(read_.begin(), read_.end(), member.key()) == read_.end()) {
      Report(FieldPath(member.key()), "unknown field");
    }
  }
}

}  // namespace fl::assets
