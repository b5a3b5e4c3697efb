// One log of calls that several headless services write to, so that a test sees the order of
// steps that reach different services (a hook removed, a window destroyed, a value written).
#pragma once

#include <mutex>
#include <vector>

#include "runtime/text.h"

namespace rt::headless {

class CallLog {
 public:
  void Add(Text call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  std::vector<Text> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::vector<Text> calls_;
};

// What a service that can write to a CallLog holds: nothing is logged until a log is given.
class LogsCalls {
 public:
  void LogCallsTo(CallLog* log) { log_ = log; }

 protected:
  void Log(Text call) {
    if (log_ != nullptr) log_->Add(std::move(call));
  }

 private:
  CallLog* log_ = nullptr;
};

}  // namespace rt::headless
