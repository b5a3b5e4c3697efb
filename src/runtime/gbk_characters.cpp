#include "runtime/gbk_characters.h"

namespace rt {

std::vector<GbkCharacter> SplitGbkCharacters(const Text& text) {
  std::vector<GbkCharacter> characters;
  characters.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = GbkCharacterLength(text, at);
    const GbkCharacterKind kind = length == 2 ? GbkCharacterKind::Double
                                  : IsGbkLeadByte(static_cast<unsigned char>(text[at]))
                                      ? GbkCharacterKind::IllFormed
                                      : GbkCharacterKind::Single;
    characters.push_back({at, length, kind});
    at += length;
  }
  return characters;
}

}  // namespace rt
