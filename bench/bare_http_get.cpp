// The yardstick of bench/lookup.py: plain synchronous WinHTTP GETs of the lookup service's two
// pages, nothing else, timed the way kvbench_lookup times the program's lookup.
//   kvbench_bare_get <host> <port> <runs>
// prints the median seconds of one GET of the lookup page and of the two pages one after the other.
#include <windows.h>
#include <winhttp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"

namespace {

std::size_t Get(HINTERNET connection, const wchar_t* path) {
  HINTERNET request = WinHttpOpenRequest(connection, L"GET", path, nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
  std::size_t total = 0;
  if (request != nullptr && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
      WinHttpReceiveResponse(request, nullptr)) {
    std::vector<char> buffer(65536);
    DWORD read = 0;
    while (WinHttpReadData(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read) && read > 0) total += read;
  }
  if (request != nullptr) WinHttpCloseHandle(request);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string hostA = argv[1];
  const std::wstring host(hostA.begin(), hostA.end());
  const auto port = static_cast<INTERNET_PORT>(std::atoi(argv[2]));
  const int runs = std::atoi(argv[3]);
  // One session for all fetches, a connection per fetch, as the program has.
  HINTERNET session = WinHttpOpen(L"bare", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0);
  auto fetch = [&](const wchar_t* path) {
    HINTERNET connection = WinHttpConnect(session, host.c_str(), port, 0);
    const std::size_t size = Get(connection, path);
    WinHttpCloseHandle(connection);
    return size;
  };
  const wchar_t* lookup = L"/ips.asp?ip=203.0.113.7&action=2";
  const double one = bench::Median(runs, [&](int) { fetch(lookup); });
  const double two = bench::Median(runs, [&](int) {
    fetch(L"/ip2city.asp");
    fetch(lookup);
  });
  WinHttpCloseHandle(session);
  std::printf("%.6f %.6f\n", one, two);
  return 0;
}
