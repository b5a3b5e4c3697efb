// The 14 hardware traits of the inventory: for each key, the WMI class it reads and the labelled
// lines its reply is built of, and the building of a reply from the class's instances.
#pragma once

#include <span>
#include <vector>

#include "runtime/text.h"
#include "runtime/wmi_value.h"

namespace korvane {

// One line of a reply: the label followed directly by the value.
struct TraitLine {
  const char* label;     // "" for the keys whose reply is the bare value
  const char* property;
  // A second property, written after the first and the sign "×".
  const char* secondProperty = nullptr;
  // Greater than 0 for a size line: the property divided by it in floating point, rounded half
  // to even, then `unit`.
  double divisor = 0;
  const char* unit = "";
};

struct TraitKey {
  const char* key;
  const char* className;
  std::span<const TraitLine> lines;
  // Set for "MAC": the reply comes from the first instance whose property of this name is true.
  const char* selector = nullptr;
};

// The key table, in the order of the key numbers 1 to 14.
std::span<const TraitKey> TraitKeys();

// The entry whose key equals `key` byte for byte; null for a text that is none of them.
const TraitKey* FindTraitKey(const rt::Text& key);

// The properties a reply of `key` needs, in the order BuildTraitReply expects their values in
// each instance: every line's properties, then the selector.
std::vector<rt::Text> TraitProperties(const TraitKey& key);

// The reply to `key` from its class's instances in the order WMI delivered them (each holding
// the values of TraitProperties): the lines of the first instance (for a selector, of the first
// that qualifies) joined by CR LF, not trimmed. The empty text when no instance qualifies, or
// when the script's language would stop on one of the values.
rt::Text BuildTraitReply(const TraitKey& key, const std::vector<rt::WmiInstance>& instances);

}  // namespace korvane
