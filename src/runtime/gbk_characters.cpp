/*
 * Walks the bytes once and records each character's offset, length and kind; the pieces adjoin and
 * cover the whole text in order.
 */
#include "runtime/gbk_characters.h"

namespace rt {
namespace {

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

}  // namespace

std::vector<GbkCharacter> SplitGbkCharacters(const Text& text) {
  std::vector<GbkCharacter> characters;
  characters.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x81 || byte == 0xFF) {
      characters.push_back({at, 1, GbkCharacterKind::Single});
      ++at;
    } else if (at + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
      characters.push_back({at, 2, GbkCharacterKind::Double});
      at += 2;
    } else {
      // Only the lead byte is taken, so the next byte is judged anew: 0x81 0x20 gives an
      // ill-formed byte and then a single one.
      characters.push_back({at, 1, GbkCharacterKind::IllFormed});
      ++at;
    }
  }
  return characters;
}

}  // namespace rt
