/*
 * Validates content by constructing a ContentDatabase from the folder and turning the outcome into
 * printed text and an exit code.
 */
#include "engine/assets/validate_content.hpp"

#include "engine/assets/content_database.hpp"

namespace fl::assets {

int RunValidateContent(const ContentRegistry& registry, const std::filesystem::path& dir, std::ostream& out,
                       std::ostream& err) {
  try {
    const ContentDatabase database(registry, dir);
    out << "content OK: " << database.Size() << " assets\n";
    return 0;
  } catch (const ContentError& error) {
    // Only ContentError becomes exit code 2; any other exception passes on to the caller.
    for (const ContentProblem& problem : error.Problems()) err << problem.Line() << '\n';
    return 2;
  }
}

int RunValidateContent(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
  return RunValidateContent(ContentRegistry::Game(), dir, out, err);
}

}  // namespace fl::assets
