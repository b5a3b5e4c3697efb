#include "runtime/name_pattern.h"

#include <vector>

namespace rt {
namespace {

// A text cut into its characters: one byte each, or two for a GBK double-byte character.
std::vector<Text> Characters(const Text& text) {
  std::vector<Text> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t size = GbkCharacterLength(text, at);
    out.push_back(text.substr(at, size));
    at += size;
  }
  return out;
}

bool SameCharacter(const Text& a, const Text& b) { return FoldTextCase(a) == FoldTextCase(b); }

bool Matches(const std::vector<Text>& name, const std::vector<Text>& pattern) {
  // Greedy matching that returns to the last "*" on a mismatch: linear in practice, and at worst
  // the product of the two lengths.
  std::size_t n = 0, p = 0;
  std::size_t starAt = Text::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == "*") {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == "?" || SameCharacter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != Text::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesNamePattern(const Text& name, const Text& pattern) {
  if (name.empty()) return false;
  const std::vector<Text> nameChars = Characters(name);
  std::vector<Text> patternChars = Characters(pattern);
  if (Matches(nameChars, patternChars)) return true;
  const std::size_t count = patternChars.size();
  if (count >= 2 && patternChars[count - 2] == "." && patternChars[count - 1] == "*" &&
      FindText(name, ".") == -1) {
    patternChars.resize(count - 2);
    return Matches(nameChars, patternChars);
  }
  return false;
}

}  // namespace rt
