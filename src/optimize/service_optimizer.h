// The page 系统服务优化: the service optimizer and the service-restore button.
#pragma once

#include <vector>

#include "optimize/service_table.h"
#include "runtime/text.h"

namespace korvane {

struct Program;

// One step of an entry: the progress line added to 列表框2, then the `sc` line run for it.
struct ServiceStep {
  rt::Text progressLine;
  rt::Text commandLine;
};

// The one or two steps of a service, as its group gives them.
std::vector<ServiceStep> ServiceSteps(ServiceGroupKind group, const ServiceEntry& entry);

// 按钮9: every step of every service in table order, each `sc` line hidden and waited for, the
// events that wait let through before each service; then the closing message. A click that
// reaches the program while a run is in progress (through those events) is ignored.
void RunServiceOptimization(Program& program);

// 按钮66: starts the restore batch by its bare name, shown, not waited for.
void RunServiceRestoreBatch(Program& program);

}  // namespace korvane
