// A GBK byte string cut into its characters, so that a conversion can treat every ill-formed
// byte on its own: no byte after a bad lead byte is swallowed, and a last lead byte without its
// trail byte is not dropped silently.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/text.h"

namespace rt {

enum class GbkCharacterKind : unsigned char {
  Single,     // one byte below 0x81, or 0xFF (ASCII, 0x80); the code page says what it means
  Double,     // a lead byte 0x81..0xFE and a trail byte 0x40..0x7E or 0x80..0xFE
  IllFormed,  // a lead byte without a trail byte after it
};

struct GbkCharacter {
  std::size_t offset;
  std::size_t length;  // 1 or 2
  GbkCharacterKind kind;
};

std::vector<GbkCharacter> SplitGbkCharacters(const Text& text);

}  // namespace rt
