// Saving one IP profile into an ipconfig.ini of n profiles, and listing them, through the real
// profile files under Wine (the user interface in memory). Run through bench/profiles.py.
//   kvbench_profiles <n> <runs>
// writes <n> profiles into ipconfig.ini beside this program, then prints: n, the file's bytes,
// the median seconds of SaveIpProfile under a new name (which adds a section) and under an
// existing name in the middle (which replaces six lines), of RelistIpProfiles, and the peak
// working set in bytes before and after the timed runs.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_backend.h"
#include "bench_timing.h"
#include "net/ip_profiles.h"

namespace {

using namespace ui::main;

SIZE_T PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.PeakWorkingSetSize;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
  bench::BenchProgram bench(bench::kRealFiles | bench::kRealProfileFiles | bench::kRealWeb);
  korvane::Program& program = bench.program;
  rt::headless::HeadlessBackend& memory = bench.memory;

  const std::string path = korvane::IpProfileFilePath(program);
  std::string contents;
  for (int i = 1; i <= n; ++i) {
    const std::string name = "方案" + std::to_string(i);
    contents += "[" + name + "]\r\n方案名=" + name + "\r\n地址=192.168.1." + std::to_string(i % 250) +
                "\r\n掩码=255.255.255.0\r\n网关=192.168.1.1\r\n首选=114.114.114.114\r\n备用=8.8.8.8\r\n";
  }
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (file == INVALID_HANDLE_VALUE ||
      !WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  CloseHandle(file);
  for (rt::ComponentRef box : {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5}) {
    memory.windows.SetIpBoxAddress(box, "10.20.30.40");
  }

  const SIZE_T peakBefore = PeakWorkingSet();
  // Each run adds a new section; the file grows by `runs` profiles over the runs.
  const double saveNew = bench::Median(runs, [&](int i) {
    memory.windows.Type(方案名, "新方案" + std::to_string(i));
    korvane::SaveIpProfile(program);
  });
  const double saveExisting = bench::Median(runs, [&](int) {
    memory.windows.Type(方案名, "方案" + std::to_string(n / 2 + 1));
    korvane::SaveIpProfile(program);
  });
  const double relist = bench::Median(runs, [&](int) { korvane::RelistIpProfiles(program); });
  if (memory.windows.State(列表框1).items.size() != static_cast<std::size_t>(n + runs)) {
    std::fprintf(stderr, "the list holds %zu names, not %d\n", memory.windows.State(列表框1).items.size(), n + runs);
    return 1;
  }
  std::printf("%d %zu %.6f %.6f %.6f %zu %zu\n", n, contents.size(), saveNew, saveExisting, relist,
              static_cast<std::size_t>(peakBefore), static_cast<std::size_t>(PeakWorkingSet()));
  DeleteFileA(path.c_str());
  return 0;
}
