#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace fl::assets {

// One thing wrong with the content, located by file and field path.
struct ContentProblem {
  std::string file;   // relative to the content folder's parent: "content/items/Wood.json"
  std::string field;  // "components[1].damage"; empty when the problem concerns the whole file
  std::string message;

  // "content/items/Wood.json: components[1].damage: expected a number, found string"
  std::string Line() const;
};

// Broken content: carries every problem found, not just the first.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<ContentProblem> problems);
  const std::vector<ContentProblem>& Problems() const { return problems_; }

 private:
  std::vector<ContentProblem> problems_;
};

}  // namespace fl::assets
