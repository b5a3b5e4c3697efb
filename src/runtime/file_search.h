// What a file search yields, decided the same way in every backend.
#pragma once

#include <cstdint>

#include "runtime/text.h"

namespace rt {

// Bits of a file-search attribute mask, with Windows's values.
inline constexpr int kAttributeReadOnly = 0x01;
inline constexpr int kAttributeHidden = 0x02;
inline constexpr int kAttributeSystem = 0x04;
inline constexpr int kAttributeFolder = 0x10;
inline constexpr int kAttributeArchive = 0x20;

// The prefix of a path that Windows takes exactly as written: no trailing dot or blank dropped,
// no "." or ".." resolved, no "/" read as a backslash.
inline constexpr const char* kVerbatimPathPrefix = "\\\\?\\";

// Whether a path holds a wildcard ("*" or "?") after any verbatim prefix: no Windows name does.
bool HoldsWildcard(const Text& path);

// A search pattern cut at its last backslash: the folder part (with that backslash; "" when there
// is none: the current folder) and the name part, which holds the wildcards.
struct SearchPattern {
  Text folder;
  Text name;
};

// The parts of a pattern, or false when its name part would make a search look elsewhere than
// the folder part says (a "/" or a ":" in it) or is empty. The folder part may not hold
// wildcards either: Windows would refuse such a search, and so does this.
bool SplitSearchPattern(const Text& pattern, SearchPattern& parts);

// Whether a search for `namePattern` with `attributeMask` yields an entry of the folder that the
// operating system's search gave: never "." or "..", only when the long name itself matches (not
// merely the 8.3 short name), and only when each of its hidden, system and folder attributes is
// also in the mask (read-only and archive files are always yielded).
bool SearchYields(const Text& longName, std::uint32_t attributes, const Text& namePattern,
                  int attributeMask);

}  // namespace rt
