// The program's IP lookup under Wine through the real web and profile files (korvane.ini beside
// this program names the host), with the user interface in memory. Run through bench/lookup.py.
//   kvbench_lookup <runs>
// prints the median seconds of LookupIpInfo (one page), of the own-address page followed by the
// lookup page for the address cut from it (the start-up's two fetches), and of the web fetch of
// the lookup page alone (HttpGetBytes: the hand-over to the fetch thread and back included), and
// of the read of the host from korvane.ini, which each request makes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_backend.h"
#include "bench_timing.h"
#include "net/ip_lookup.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
  bench::BenchProgram bench(bench::kRealFiles | bench::kRealProfileFiles | bench::kRealWeb);
  korvane::Program& program = bench.program;
  rt::headless::HeadlessBackend& memory = bench.memory;
  memory.windows.Type(ui::main::编辑框7, "203.0.113.7");

  const double lookup = bench::Median(runs, [&](int) { korvane::LookupIpInfo(program); });
  if (memory.windows.EditText(ui::main::编辑框2).empty()) {
    std::fprintf(stderr, "the lookup gave nothing: is the server up and korvane.ini beside me?\n");
    return 1;
  }
  const double both = bench::Median(runs, [&](int) {
    const rt::Text page = korvane::FetchPageText(program, korvane::OwnAddressPageUrl(program));
    const rt::Text address = korvane::CutExternalIp(page);
    korvane::CutLookupFields(korvane::FetchPageText(program, korvane::LookupPageUrl(program, address)));
  });
  const rt::Text url = korvane::LookupPageUrl(program, "203.0.113.7");
  const double fetch = bench::Median(runs, [&](int) { bench.real.web.HttpGetBytes(url); });
  const double setting = bench::Median(runs, [&](int) { korvane::LookupServiceHost(program); });
  std::printf("%.6f %.6f %.6f %.6f\n", lookup, both, fetch, setting);
  return 0;
}
