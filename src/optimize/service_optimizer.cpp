/*
 * Turns the service table into `sc` command lines and runs them one at a time.
 * RunServiceOptimization walks the groups in table order, gets each entry's steps from
 * ServiceSteps, and lists a step's progress line before its command starts. Pending events are let
 * in between services, so a flag in Program, held by a scope object, bars a nested run.
 */
#include "optimize/service_optimizer.h"

#include "frame/program.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

constexpr const char* kRestoreBatch = "恢复系统默认服务.bat";
constexpr const char* kRunFinished = "清理完毕！稍后请手动重启计算机生效";

// Holds the program's "a service run is in progress" state for the life of one run.
class RunInProgress {
 public:
  explicit RunInProgress(bool& flag) : flag_(flag) { flag_ = true; }
  RunInProgress(const RunInProgress&) = delete;
  RunInProgress& operator=(const RunInProgress&) = delete;
  ~RunInProgress() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

std::vector<ServiceStep> ServiceSteps(ServiceGroupKind group, const ServiceEntry& entry) {
  const Text key = entry.keyName;
  const Text name = entry.displayName;
  const ServiceStep stop{"正在停用" + name, "sc stop " + key};
  switch (group) {
    case ServiceGroupKind::Disable:
      return {{"正在设置该服务为禁止" + name, "sc config " + key + " start= disabled"}, stop};
    case ServiceGroupKind::Manual: {
      const ServiceStep manual{"正在设置该服务为手动" + name, "sc config " + key + " start= demand"};
      // Netman, marked started, gives `sc config Netman start= demand`, then `sc start Netman`; an
      // unmarked entry such as AppMgmt ends with `sc stop AppMgmt`.
      if (entry.started) return {manual, {"正在启用" + name, "sc start " + key}};
      return {manual, stop};
    }
    case ServiceGroupKind::Automatic:
      return {{"正在将如下服务调整为自动" + name, "sc config " + key + " start= auto"}};
  }
  return {};
}

void RunServiceOptimization(Program& p) {
  if (p.serviceRunInProgress) return;
  // Must come before the first ProcessPendingEvents, which can deliver another click; the
  // destructor clears the flag when the function is left.
  const RunInProgress running(p.serviceRunInProgress);
  for (const ServiceGroup& group : kServiceGroups) {
    for (const ServiceEntry& entry : group.entries) {
      p.ui.ProcessPendingEvents();
      for (const ServiceStep& step : ServiceSteps(group.kind, entry)) {
        p.listBox.ListBoxAddItem(ui::main::列表框2, step.progressLine);
        p.processes.RunCommandLine(step.commandLine, true, rt::kShowHidden);
      }
    }
  }
  p.ui.ShowMessage(kRunFinished, rt::kMessageOk);
}

void RunServiceRestoreBatch(Program& p) { p.processes.RunCommandLine(kRestoreBatch, false); }

}  // namespace korvane
