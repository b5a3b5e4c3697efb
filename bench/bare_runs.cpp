// kvbareruns <runs> <command line>: the yardstick of bench/service_run.py. Starts the command line
// `runs` times, one after the other, each hidden (as the service run starts sc) and waited for, and
// prints the seconds the whole took. Nothing else: no window, no message loop.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kvbareruns <runs> <command line>\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::string commandLine = argv[2];
  for (int i = 3; i < argc; ++i) commandLine += std::string(" ") + argv[i];
  LARGE_INTEGER frequency, from, to;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&from);
  for (int run = 0; run < runs; ++run) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
      std::fprintf(stderr, "cannot start %s (%lu)\n", commandLine.c_str(), GetLastError());
      return 1;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  QueryPerformanceCounter(&to);
  std::printf("%.3f\n", static_cast<double>(to.QuadPart - from.QuadPart) /
                            static_cast<double>(frequency.QuadPart));
  return 0;
}
