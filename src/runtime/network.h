// The computer's network adapters and its host name.
#pragma once

#include "runtime/array.h"
#include "runtime/text.h"

namespace rt {

// What Windows reports for one network adapter.
struct AdapterInfo {
  Text name;             // the adapter's description, as the user sees it
  int number = 0;        // Windows's interface index
  Text physicalAddress;  // "00-E0-4C-12-34-56": upper-case pairs joined by "-"
  Text ipAddress;        // the first IPv4 address, dotted ("0.0.0.0" when none)
  Text subnetMask;       // its mask
  Text defaultGateway;   // the first gateway
  Text extra1;           // the adapter's own name (its GUID)
  Text extra2;           // not used
};

class Network {
 public:
  Network() = default;
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;
  virtual ~Network() = default;

  // The adapters in Windows's order; empty when the computer has none or they cannot be read.
  virtual Array<AdapterInfo> ListNetworkAdapters() = 0;
  // The computer's host name; "" when it cannot be read.
  virtual Text LocalHostName() = 0;
};

}  // namespace rt
