/*
 * Gives back the adapters and host name a test has set and counts the listings, all under mutex_.
 */
#include "runtime/headless/network_headless.h"

namespace rt::headless {

void HeadlessNetwork::SetAdapters(std::vector<AdapterInfo> adapters) {
  std::lock_guard lock(mutex_);
  adapters_ = std::move(adapters);
}

void HeadlessNetwork::SetHostName(const Text& name) {
  std::lock_guard lock(mutex_);
  hostName_ = name;
}

int HeadlessNetwork::ListCalls() {
  std::lock_guard lock(mutex_);
  return listCalls_;
}

Array<AdapterInfo> HeadlessNetwork::ListNetworkAdapters() {
  std::lock_guard lock(mutex_);
  ++listCalls_;
  // Built anew for each call, so a later SetAdapters does not change a list already handed out.
  Array<AdapterInfo> list;
  for (const AdapterInfo& adapter : adapters_) list.Append(adapter);
  return list;
}

Text HeadlessNetwork::LocalHostName() {
  std::lock_guard lock(mutex_);
  return hostName_;
}

}  // namespace rt::headless
