// The network adapters and the host name as Windows reports them (IP Helper, the computer name).
#pragma once

#include "runtime/network.h"

namespace rt::win32 {

class Win32Network final : public Network {
 public:
  Array<AdapterInfo> ListNetworkAdapters() override;
  Text LocalHostName() override;
};

}  // namespace rt::win32
