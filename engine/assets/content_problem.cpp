/*
 * Turns content problems into text, one line each, and packs them into a single exception.
 */
#include "engine/assets/content_problem.hpp"

namespace fl::assets {
namespace {

std::string Summary(const std::vector<ContentProblem>& problems) {
  std::string text = "broken content (" + std::to_string(problems.size()) + " problems)";
  for (const ContentProblem& problem : problems) text += "\n" + problem.Line();
  return text;
}

}  // namespace

std::string ContentProblem::Line() const {
  if (field.empty()) return file + ": " + message;
  return file + ": " + field + ": " + message;
}

// The base is built before problems_, so Summary reads the vector before it is moved from.
ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error(Summary(problems)), problems_(std::move(problems)) {}

}  // namespace fl::assets
