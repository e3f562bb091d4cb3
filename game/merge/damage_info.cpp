/*
 * Writes a damage figure into its label and picks the label's width from the text now shown, so
 * Setup has to run before GetWidth for the width to fit a new figure.
 */
#include "game/merge/damage_info.hpp"

#include <cstddef>
#include <string>

#include "engine/core/number_format.hpp"
#include "engine/render/text_label.hpp"

namespace fl {

namespace {

// Counts the first byte of each character, so a two-byte "é" counts as 1.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (const char byte : text) {
    // Continuation bytes of a UTF-8 sequence look like 10xxxxxx.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void DamageInfo::Setup(float damage) {
  if (textLabel) textLabel->SetText(FormatNumber(damage, "F0"));
}

float DamageInfo::GetWidth() const {
  return textLabel && CodePoints(textLabel->Text()) == 1 ? singleCharWidth : doubleCharWidth;
}

}  // namespace fl
