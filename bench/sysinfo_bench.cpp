// The hardware queries under Wine: the 14 calls of QueryHardwareTrait that fill the inventory
// tree, through the real WMI capability (the windows in memory), timed key by key, and the same
// classes through that capability with no property read. Run through bench/sysinfo.py,
// which sets these figures beside kvwmiprobe's bare connections and queries. Prints
//   round <ms of key 1> ... <ms of key 14>   one line per round of the 14 queries, in key order
//                                           (after one warm-up round)
//   unread <ms of key 1> ... <ms of key 14>  the same classes through the same WMI capability
//                                           with no property asked for
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_backend.h"
#include "sysinfo/hardware_query.h"
#include "sysinfo/hardware_traits.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

template <class F>
double Time(F&& f) {
  LARGE_INTEGER a, b;
  QueryPerformanceCounter(&a);
  f();
  QueryPerformanceCounter(&b);
  return Milliseconds(a, b);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  // Only WMI is real; the windows and the tree are in memory.
  bench::BenchProgram bench(bench::kRealWmi);
  korvane::Program& program = bench.program;
  rt::win32::Win32Backend& real = bench.real;

  // The same classes through the same capability with no property asked for: the connections,
  // enumerations and hand-offs alone.
  std::vector<rt::Text> classes;
  for (const korvane::TraitKey& key : korvane::TraitKeys()) classes.emplace_back(key.className);
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up: WMI's libraries load
    std::string queries = "round";
    std::string bare = "unread";
    for (int key = 1; key <= 14; ++key) {
      char ms[32];
      std::snprintf(ms, sizeof ms, " %.3f", Time([&] { korvane::QueryHardwareTrait(program, key); }));
      queries += ms;
      std::snprintf(ms, sizeof ms, " %.3f", Time([&] {
        real.wmi.InstancesOf(classes[static_cast<std::size_t>(key - 1)], {});
      }));
      bare += ms;
    }
    if (round > 0) std::printf("%s\n%s\n", queries.c_str(), bare.c_str());
  }
  return 0;
}
