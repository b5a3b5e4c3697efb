// Network adapters and the host name.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Network {
 public:
  Network() = default;
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;
  virtual ~Network() = default;
};

}  // namespace rt
