/*
 * Turns a key number into a trimmed reply: number to key text, to table entry, to WMI instances,
 * to joined lines.
 */
#include "sysinfo/hardware_query.h"

#include <vector>

#include "runtime/array.h"
#include "sysinfo/hardware_traits.h"

namespace korvane {

rt::Text QueryHardwareTrait(Program& p, int number) {
  rt::Array<rt::Text> keys;
  for (const TraitKey& entry : TraitKeys()) keys.Append(entry.key);
  p.ui.ProcessPendingEvents();
  const TraitKey* key = FindTraitKey(keys[number]);
  if (key == nullptr) return {};
  // BuildTraitReply reads values by position, so the query must request exactly this list.
  const std::vector<rt::Text> properties = TraitProperties(*key);
  return rt::TrimText(BuildTraitReply(*key, p.wmi.InstancesOf(key->className, properties)));
}

}  // namespace korvane
