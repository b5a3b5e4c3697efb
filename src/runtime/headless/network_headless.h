// Network adapters and the host name for tests: whatever the test sets.
#pragma once

#include <mutex>
#include <vector>

#include "runtime/network.h"

namespace rt::headless {

class HeadlessNetwork final : public Network {
 public:
  void SetAdapters(std::vector<AdapterInfo> adapters);
  void SetHostName(const Text& name);
  int ListCalls();

  Array<AdapterInfo> ListNetworkAdapters() override;
  Text LocalHostName() override;

 private:
  std::mutex mutex_;
  std::vector<AdapterInfo> adapters_;
  Text hostName_ = "HEADLESS-PC";
  int listCalls_ = 0;
};

}  // namespace rt::headless
