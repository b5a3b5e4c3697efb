#include "net/discovery_exclusion.h"

namespace korvane {

DiscoveryExclusion::Turn DiscoveryExclusion::WaitForTurn() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return holder_ == Holder::None; });
  holder_ = Holder::Worker;
  return Turn(this);
}

DiscoveryExclusion::Turn DiscoveryExclusion::TryTake() {
  std::lock_guard lock(mutex_);
  if (holder_ != Holder::None) return Turn();
  holder_ = Holder::Handler;
  return Turn(this);
}

DiscoveryExclusion::Holder DiscoveryExclusion::CurrentHolder() {
  std::lock_guard lock(mutex_);
  return holder_;
}

void DiscoveryExclusion::Release() {
  {
    std::lock_guard lock(mutex_);
    holder_ = Holder::None;
  }
  released_.notify_all();
}

}  // namespace korvane
