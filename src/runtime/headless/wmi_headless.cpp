#include "runtime/headless/wmi_headless.h"

namespace rt::headless {

std::vector<WmiInstance> HeadlessWmi::InstancesOf(const Text& className,
                                                  std::span<const Text> properties) {
  std::function<void(const Text&)> onQuery;
  {
    std::lock_guard lock(mutex_);
    queries_.push_back(className);
    onQuery = onQuery_;
  }
  if (onQuery) onQuery(className);
  std::lock_guard lock(mutex_);
  std::vector<WmiInstance> instances;
  if (connectionFails_) return instances;
  for (const Class& c : classes_) {
    if (!SameWmiName(c.name, className)) continue;
    for (const Instance& instance : c.instances)
      instances.push_back(SelectWmiProperties(instance, properties));
    break;
  }
  return instances;
}

void HeadlessWmi::SetClass(const Text& className, std::vector<Instance> instances) {
  std::lock_guard lock(mutex_);
  for (Class& c : classes_) {
    if (SameWmiName(c.name, className)) {
      c.instances = std::move(instances);
      return;
    }
  }
  classes_.push_back({className, std::move(instances)});
}

void HeadlessWmi::SetConnectionFails(bool fails) {
  std::lock_guard lock(mutex_);
  connectionFails_ = fails;
}

void HeadlessWmi::SetOnQuery(std::function<void(const Text&)> onQuery) {
  std::lock_guard lock(mutex_);
  onQuery_ = std::move(onQuery);
}

std::vector<Text> HeadlessWmi::Queries() {
  std::lock_guard lock(mutex_);
  return queries_;
}

}  // namespace rt::headless
