// Adapter discovery under Wine: the time of DiscoverAdapters for 1, 4 and 16 candidates beside
// the bare cost of the devcon and ipconfig runs it makes. Run through bench/discovery.py, which
// puts a stand-in devcon first on the search path. Seeds HKLM adapter class subkeys 0000..0015 of
// the prefix it runs in, so never run it in a prefix that matters.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/program.h"
#include "net/adapter_discovery.h"
#include "runtime/headless/backend_headless.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/main_window.h"

namespace {

// Measures how adapter discovery scales by seeding the registry with made-up adapters, timing
// DiscoverAdapters over them, then timing just the command lines for the same number of
// candidates. SetText writes single values, SeedCandidates builds a whole set from them, and
// Median times both sides in the same way. Seeding has to precede each pair of timings, because
// discovery runs against the real registry while the window's controls stay in memory.
const std::string kClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
const std::string kNetworkKey =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";

void SetText(const std::string& key, const char* name, const std::string& value, DWORD type = REG_SZ) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    std::fprintf(stderr, "cannot create %s\n", key.c_str());
    std::exit(1);
  }
  // The stored size counts the terminators: REG_SZ needs one, REG_MULTI_SZ a second that ends the
  // list, so "Tcpip" is written as 7 bytes.
  std::string data = value;
  data.push_back('\0');
  if (type == REG_MULTI_SZ) data.push_back('\0');
  RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                 static_cast<DWORD>(data.size()));
  RegCloseKey(handle);
}

// Replaces the previous set, so a smaller count leaves no class subkeys of a larger one behind; a
// count of 0 only clears.
void SeedCandidates(int count) {
  char subkey[8];
  for (int n = 0; n < 17; ++n) {
    std::snprintf(subkey, sizeof subkey, "%04d", n);
    // The result is ignored because a subkey that does not exist yet is a normal case.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kClassKey + subkey).c_str());
  }
  for (int n = 0; n < count; ++n) {
    std::snprintf(subkey, sizeof subkey, "%04d", n);
    const std::string key = kClassKey + subkey;
    // The last two digits of the subkey complete the final group of twelve: n = 15 gives "0015",
    // of which "15" is appended. This keeps the ids distinct for counts up to 100.
    const std::string guid = "{BENC0000-0000-0000-0000-0000000000" + std::string(subkey + 2) + "}";
    SetText(key + "\\Linkage", "UpperBind", "Tcpip", REG_MULTI_SZ);
    SetText(key + "\\Ndi\\Interfaces", "LowerRange", "ethernet");
    SetText(key, "DriverDesc", "Bench Adapter " + std::string(subkey));
    SetText(key, "NetCfgInstanceId", guid);
    SetText(key, "MatchingDeviceId", "BENCH\\DEV_" + std::string(subkey));
    // The connection name hangs under the same guid that NetCfgInstanceId holds, which ties the
    // two registry branches together.
    SetText(kNetworkKey + guid + "\\Connection", "Name", "Bench " + std::string(subkey));
  }
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Needs at least one run, since an empty list has no middle element. With 5 runs it returns index
// 2 of the sorted times, so a single slow run does not shift the result.
template <class F>
double Median(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    f();
    QueryPerformanceCounter(&b);
    times.push_back(Seconds(a, b));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  rt::win32::UiThread uiThread(GetModuleHandleW(nullptr));
  rt::win32::Win32Backend real(GetModuleHandleW(nullptr), uiThread);
  rt::headless::HeadlessBackend memory;
  // The registry, the command runs and the files are real; the adapter box and IP boxes are in
  // memory.
  const rt::Backend backend{
      .windows = memory.windows,
      .comboBoxes = memory.comboBoxes,
      .listBoxes = memory.listBoxes,
      .listViews = memory.listViews,
      .treeViews = memory.treeViews,
      .grids = memory.grids,
      .tray = memory.tray,
      .canvas = memory.canvas,
      .fileDialogs = memory.fileDialogs,
      .registry = real.registry,
      .processes = real.processes,
      .files = real.files,
      .profileFiles = real.profileFiles,
      .web = real.web,
      .wmi = real.wmi,
      .console = real.console,
      .random = real.random,
      .hooks = real.hooks,
      .network = real.network,
      .database = real.database,
  };
  korvane::Program program(backend);
  korvane::InitGlobals(program.globals);
  memory.windows.AttachProgram(program);
  memory.windows.LoadWindow(ui::main::MainWindowLayout());

  const int runs = 5;
  std::printf("%-11s %12s %12s %8s %14s\n", "candidates", "discovery s", "commands s", "ratio",
              "s/candidate");
  for (int count : {1, 4, 16}) {
    SeedCandidates(count);
    double discovery = Median(runs, [&] { korvane::DiscoverAdapters(program); });
    const std::string scratch = korvane::ScratchFilePath(program);
    // Two commands per candidate, so 4 candidates make 8 runs in each timed round.
    double commands = Median(runs, [&] {
      for (int n = 0; n < count; ++n) {
        char id[32];
        // Must match the MatchingDeviceId format that SeedCandidates writes.
        std::snprintf(id, sizeof id, "BENCH\\DEV_%04d", n);
        real.processes.RunCommandLine("cmd /c devcon find \"" + std::string(id) + "\" >" + scratch, true, rt::kShowHidden);
        real.processes.RunCommandLine("cmd /c ipconfig >" + scratch, true, rt::kShowHidden);
      }
    });
    // A ratio of 1.00 would mean discovery costs no more than its commands; the excess is its own
    // work.
    std::printf("%-11d %12.3f %12.3f %8.2f %14.3f\n", count, discovery, commands, discovery / commands,
                discovery / count);
  }
  // Removes the seeded class subkeys before leaving.
  SeedCandidates(0);
  return 0;
}
