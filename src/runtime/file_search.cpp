#include "runtime/file_search.h"

#include "runtime/name_pattern.h"

namespace rt {

bool SplitSearchPattern(const Text& pattern, SearchPattern& parts) {
  // Positions count from 1: in "C:\a\*.txt" the last backslash is 5, so the folder is the first 5
  // characters and the name starts at 6.
  const int slash = FindTextLast(pattern, "\\");
  parts.folder = TextLeft(pattern, slash);
  parts.name = slash == -1 ? pattern : TextMiddle(pattern, slash + 1, TextLength(pattern));
  if (parts.name.empty() || FindText(parts.name, "/") != -1 || FindText(parts.name, ":") != -1) {
    return false;
  }
  return FindText(parts.folder, "*") == -1 && FindText(parts.folder, "?") == -1;
}

bool HoldsWildcard(const Text& path) {
  const Text prefix = kVerbatimPathPrefix;
  const std::size_t from = path.rfind(prefix, 0) == 0 ? prefix.size() : 0;
  return path.find_first_of("*?", from) != Text::npos;
}

bool SearchYields(const Text& longName, std::uint32_t attributes, const Text& namePattern,
                  int attributeMask) {
  if (longName == "." || longName == "..") return false;
  constexpr std::uint32_t kExcluding = kAttributeHidden | kAttributeSystem | kAttributeFolder;
  // A hidden folder (0x12) under mask 0x02 leaves 0x10, so it is held back.
  if ((attributes & kExcluding & ~static_cast<std::uint32_t>(attributeMask)) != 0) return false;
  return MatchesNamePattern(longName, namePattern);
}

}  // namespace rt
