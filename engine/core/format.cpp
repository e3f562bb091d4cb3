/*
 * Expands a pattern such as "{0,5:F2}" into text in one left-to-right pass. FormatComposite copies
 * literal runs and doubled braces itself and hands a single '{' to ItemParser, which parses the
 * item, has FormatNumber render the argument, pads the result and returns the position where
 * copying resumes. The parser's cursor is set anew for each item, so no parsing state carries over
 * between items. Malformed input throws, and the partly built output is lost with it.
 */
#include "engine/core/format.hpp"

#include <stdexcept>
#include <string>

namespace fl {

namespace {

// Wider alignments are taken for a mistake rather than padding.
constexpr long kMaxAlignment = 100000;
// Number checks this bound after each digit, so the running value cannot overflow however long the
// digit run is. It reads both indexes and alignments.
constexpr std::size_t kMaxIndex = 100000;

[[noreturn]] void Fail(std::string_view pattern, std::size_t pos, const std::string& why) {
  throw std::invalid_argument("invalid format text \"" + std::string(pattern) + "\" at position " +
                              std::to_string(pos) + ": " + why);
}

// Reads one {index[,alignment][:format]} item and appends the formatted argument.
class ItemParser {
 public:
  ItemParser(std::string_view pattern, std::span<const FormatArg> args) : pattern_(pattern), args_(args) {}

  // Appends the item whose '{' is at open; returns the position after its '}'.
  std::size_t Append(std::size_t open, std::string& out) {
    pos_ = open + 1;
    const std::size_t index = Number("an argument index");
    if (index >= args_.size()) {
      Fail("argument index " + std::to_string(index) + " is out of range (" + std::to_string(args_.size()) +
           " given)");
    }
    SkipSpaces();
    long alignment = 0;
    if (Peek() == ',') {
      ++pos_;
      SkipSpaces();
      const bool left = Peek() == '-';
      // The digits must follow the sign directly: "{0, -6}" is accepted, "{0,- 6}" fails in
      // Number.
      if (left) ++pos_;
      const auto width = static_cast<long>(Number("an alignment"));
      if (width > kMaxAlignment) Fail("alignment too large");
      alignment = left ? -width : width;
      SkipSpaces();
    }
    std::string_view format;
    if (Peek() == ':') {
      const std::size_t start = ++pos_;
      // The format ends at the first '}', even inside quotes, so "{0:0}}}" is the format "0"
      // followed by a literal brace.
      while (pos_ < pattern_.size() && pattern_[pos_] != '}') {
        if (pattern_[pos_] == '{') Fail("'{' inside a format item");
        ++pos_;
      }
      format = pattern_.substr(start, pos_ - start);
    }
    if (Peek() != '}') Fail(pos_ < pattern_.size() ? "expected '}'" : "format item is not closed");
    Pad(FormatNumber(args_[index], format), alignment, out);
    return pos_ + 1;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { fl::Fail(pattern_, pos_, why); }

  // The '\0' past the end matches none of the characters the parser looks for, so callers need no
  // bounds check before peeking.
  char Peek() const { return pos_ < pattern_.size() ? pattern_[pos_] : '\0'; }

  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }

  std::size_t Number(const char* what) {
    if (Peek() < '0' || Peek() > '9') Fail(std::string("expected ") + what);
    std::size_t value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + static_cast<std::size_t>(Peek() - '0');
      if (value > kMaxIndex) Fail(std::string(what) + " too large");
      ++pos_;
    }
    return value;
  }

  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
  // once.
  static std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
      if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
  }

  // Width is a minimum and text is never cut: "ab" with alignment 5 gets three spaces in front,
  // with -5 three behind, with 1 none.
  static void Pad(const std::string& text, long alignment, std::string& out) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CodePoints(text);
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
  }

  std::string_view pattern_;
  std::span<const FormatArg> args_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
  ItemParser parser(pattern, args);
  std::string out;
  out.reserve(pattern.size() + 8 * args.size());
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const std::size_t brace = pattern.find_first_of("{}", pos);
    out.append(pattern.substr(pos, brace == std::string_view::npos ? std::string_view::npos : brace - pos));
    if (brace == std::string_view::npos) break;
    // Doubling is tested before an item is opened, so "{{{0}}}" yields a brace, the argument and a
    // brace.
    const bool doubled = brace + 1 < pattern.size() && pattern[brace + 1] == pattern[brace];
    if (doubled) {
      out += pattern[brace];
      pos = brace + 2;
    } else if (pattern[brace] == '{') {
      pos = parser.Append(brace, out);
    } else {
      Fail(pattern, brace, "unmatched '}'");
    }
  }
  return out;
}

}  // namespace fl
