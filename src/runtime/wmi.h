// WMI: queries of the system's management classes.
#pragma once

#include <span>
#include <vector>

#include "runtime/text.h"
#include "runtime/wmi_value.h"

namespace rt {

class Wmi {
 public:
  Wmi() = default;
  Wmi(const Wmi&) = delete;
  Wmi& operator=(const Wmi&) = delete;
  virtual ~Wmi() = default;

  // Every instance of the class in the namespace root\cimv2 of this computer, in the order WMI
  // delivers them, through a connection of this call's own at impersonation level impersonate.
  // Each instance holds the values of `properties`, in their order; a property the class does
  // not have reads as null. A connection that fails, a class WMI does not know and a query that
  // fails give no instance; so does a query WMI leaves unanswered, after a bounded time (the
  // instances delivered before are kept). Class and property names count without ASCII case.
  virtual std::vector<WmiInstance> InstancesOf(const Text& className,
                                               std::span<const Text> properties) = 0;
};

}  // namespace rt
