// File-name patterns as a file search takes them, matched against a file's long name only.
//
// Windows's own search also matches a pattern against a file's 8.3 short name, so "*.log" finds
// "x.logx" (short name "X~1.LOG"). A search that must yield only what the pattern says checks each
// long name again with this matcher.
#pragma once

#include "runtime/text.h"

namespace rt {

// "*" matches any run of characters, none included; "?" exactly one character (a Chinese
// character counts as one); every other character itself, ASCII letters in either case. As in
// Windows, a pattern that ends in ".*" also matches a name without a dot, so "*.*" matches every
// name. An empty name matches nothing.
bool MatchesNamePattern(const Text& name, const Text& pattern);

}  // namespace rt
