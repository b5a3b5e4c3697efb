/*
 * Picks requested values out of a property list, matching names after folding their case.
 */
#include "runtime/wmi_value.h"

namespace rt {

bool SameWmiName(const Text& a, const Text& b) { return FoldTextCase(a) == FoldTextCase(b); }

WmiInstance SelectWmiProperties(std::span<const WmiProperty> properties,
                                std::span<const Text> names) {
  WmiInstance values;
  values.reserve(names.size());
  for (const Text& name : names) {
    // Stays null when no property matches, so positions still line up with names; of duplicates
    // the first wins.
    WmiValue value;
    for (const WmiProperty& property : properties) {
      if (SameWmiName(property.first, name)) {
        value = property.second;
        break;
      }
    }
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace rt
