// MainWindow's start-up sequence under Wine, beside the same work done part by part. The windows,
// the tray and the processes are in memory; the web, WMI, the adapter list, the registry and the
// files are real, and korvane.ini beside this program names the lookup host. Run through
// bench/startup_sequence.py, which sets these figures beside bare WinHTTP and COM programs.
//   kvbench_startup_sequence <rounds>
// prints a line of column names, then one line per round (after one warm-up round) of the
// milliseconds of:
//   sequence       OnMainWindowCreated, the whole sequence (the worker it starts is waited for
//                  after the time is taken)
//   web            the sequence's two pages through the web capability alone
//   settings       the two reads of korvane.ini that make their addresses
//   wmi            QueryHardwareTrait for the keys 1 to 14 (the hardware tree's queries)
//   wmi_unread     the same 14 classes through the WMI capability with no property read
//   adapters       the sequence's two adapter lists through the network capability
//   adapters_bare  two plain GetAdaptersInfo lists, as the network capability asks for them
//   startup_items  the start-up program list, read from the registry
//   profile_list   the IP profile list, read from ipconfig.ini
//   host_name      the computer's host name
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_backend.h"
#include "bench_timing.h"
#include "frame/startup_sequence.h"
#include "net/ip_lookup.h"
#include "net/ip_profiles.h"
#include "optimize/startup_items.h"
#include "sysinfo/hardware_query.h"
#include "sysinfo/hardware_traits.h"

namespace {

// The adapter list the way a plain program asks IP Helper for it, with the runtime's first
// guess at its size (one record) and a retry with the size given back.
std::size_t BareAdapterList() {
  ULONG size = sizeof(IP_ADAPTER_INFO);
  std::vector<std::uint64_t> buffer;
  DWORD status = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < 3 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.assign(size / sizeof(std::uint64_t) + 1, 0);
    status = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
  }
  std::size_t count = 0;
  if (status != ERROR_SUCCESS) return count;
  for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a != nullptr; a = a->Next) {
    ++count;
  }
  return count;
}

struct Column {
  const char* name;
  std::function<void()> work;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  bench::BenchProgram bench(bench::kRealFiles | bench::kRealProfileFiles | bench::kRealWeb |
                            bench::kRealWmi | bench::kRealNetwork | bench::kRealRegistry);
  korvane::Program& program = bench.program;
  rt::headless::HeadlessBackend& memory = bench.memory;

  // One sequence before anything is timed: the libraries of the web, WMI and IP Helper load.
  korvane::OnMainWindowCreated(program);
  memory.windows.JoinThreads();
  const rt::Text address = program.ui.EditText(ui::main::编辑框1);
  if (address.empty() || program.ui.EditText(ui::main::编辑框6).empty()) {
    std::fprintf(stderr, "the sequence fetched nothing: is the server up and korvane.ini beside me?\n");
    return 1;
  }
  const rt::Text ownUrl = korvane::OwnAddressPageUrl(program);
  const rt::Text lookupUrl = korvane::LookupPageUrl(program, address);
  std::vector<rt::Text> classes;
  for (const korvane::TraitKey& key : korvane::TraitKeys()) classes.emplace_back(key.className);

  const std::vector<Column> columns = {
      {"sequence", [&] { korvane::OnMainWindowCreated(program); }},
      {"web", [&] {
         program.web.HttpGetBytes(ownUrl);
         program.web.HttpGetBytes(lookupUrl);
       }},
      {"settings", [&] {
         korvane::OwnAddressPageUrl(program);
         korvane::LookupPageUrl(program, address);
       }},
      {"wmi", [&] {
         for (int key = 1; key <= 14; ++key) korvane::QueryHardwareTrait(program, key);
       }},
      {"wmi_unread", [&] {
         for (const rt::Text& className : classes) bench.real.wmi.InstancesOf(className, {});
       }},
      {"adapters", [&] {
         program.network.ListNetworkAdapters();
         program.network.ListNetworkAdapters();
       }},
      {"adapters_bare", [] {
         BareAdapterList();
         BareAdapterList();
       }},
      {"startup_items", [&] { korvane::RefreshStartupItems(program); }},
      {"profile_list", [&] { korvane::RelistIpProfiles(program); }},
      {"host_name", [&] { program.network.LocalHostName(); }},
  };
  std::string header;
  for (const Column& column : columns) header += std::string(header.empty() ? "" : " ") + column.name;
  std::printf("%s\n", header.c_str());
  for (int round = 0; round < rounds; ++round) {
    std::string line;
    for (const Column& column : columns) {
      const double start = bench::Now();
      column.work();
      const double ms = 1000.0 * (bench::Now() - start);
      memory.windows.JoinThreads();  // the sequence's adapter discovery, outside the time
      char figure[32];
      std::snprintf(figure, sizeof figure, "%s%.3f", line.empty() ? "" : " ", ms);
      line += figure;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  return 0;
}
