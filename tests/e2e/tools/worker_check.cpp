// The real backend and program under load: once MainWindow is created, two adapter-discovery
// workers run while the user-interface thread keeps calling the adapter panel's handlers, and the
// program then exits at once. Exiting must wait for both workers before the globals are released;
// the exit routine writes what it finds to the file named on the command line:
//   items=<adapter box items> guids=<adapterGuids> runs=<finished worker runs>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "frame/program.h"
#include "net/adapter_discovery.h"
#include "net/adapter_settings.h"
#include "net/apply_settings.h"
#include "program_host.h"
#include "ui/main_window.h"

namespace {

std::atomic<int> finishedRuns{0};
std::wstring resultPath;

void RaceTheWorkers(korvane::Program& p) {
  for (int worker = 0; worker < 2; ++worker) {
    p.ui.StartThread([&p] {
      korvane::AdapterDiscoveryThread(p);
      ++finishedRuns;
    });
  }
  p.ui.SetTimerInterval(ui::main::时钟1, 0);
  for (int i = 0; i < 300; ++i) {
    korvane::OnAdapterSelected(p);
    korvane::ApplyIpSettings(p);  // does nothing while a worker discovers
    p.ui.ProcessPendingEvents();
  }
  p.ui.ExitProgram(0);
}

void WriteResult(korvane::Program& p) {
  std::string line = "items=" + std::to_string(p.combo.ComboItemCount(ui::main::组合框1)) +
                     " guids=" + std::to_string(p.globals.adapterGuids.Count()) +
                     " runs=" + std::to_string(finishedRuns.load()) + "\n";
  kv::WriteResultFile(resultPath, line);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  resultPath = commandLine;
  kv::RunMainWindow(instance, RaceTheWorkers, WriteResult);
}
