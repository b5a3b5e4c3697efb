// Canned WMI answers for tests: classes served from fixtures of typed property values.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "runtime/wmi.h"

namespace rt::headless {

class HeadlessWmi final : public Wmi {
 public:
  using Instance = std::vector<WmiProperty>;

  std::vector<WmiInstance> InstancesOf(const Text& className,
                                       std::span<const Text> properties) override;

  // --- The fixture ---------------------------------------------------------------------------
  // The instances of a class, in delivery order, replacing what it held; a class never set is
  // one WMI does not know.
  void SetClass(const Text& className, std::vector<Instance> instances);
  // While set, every connection fails.
  void SetConnectionFails(bool fails);
  // Runs at each call before it answers, with the class asked for (outside the lock).
  void SetOnQuery(std::function<void(const Text& className)> onQuery);

  // --- Inspection ----------------------------------------------------------------------------
  // The class of each call, in order: one connection each.
  std::vector<Text> Queries();

 private:
  struct Class {
    Text name;
    std::vector<Instance> instances;
  };

  std::mutex mutex_;
  std::vector<Class> classes_;
  bool connectionFails_ = false;
  std::function<void(const Text&)> onQuery_;
  std::vector<Text> queries_;
};

}  // namespace rt::headless
