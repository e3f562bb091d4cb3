/*
 * Copies a file's bytes through a binary stream; an empty file gives empty text and true.
 */
#include "engine/core/text_file.hpp"

#include <fstream>
#include <sstream>

namespace fl {

bool ReadTextFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

}  // namespace fl
