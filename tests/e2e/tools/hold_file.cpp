// kvhold: holds files open as a program that uses them does (others may read them, but neither
// write nor delete them) until its standard input ends, for the end-to-end tests of what cannot
// be removed.
//
//   kvhold <path>...   prints "held" once every file is open; exit code 1 when one cannot be
//                      opened (and nothing is held then)
#include <windows.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kvhold <path>...\n");
    return 2;
  }
  std::vector<HANDLE> held;
  for (int i = 1; i < argc; ++i) {
    HANDLE file = CreateFileW(argv[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      std::printf("cannot open %ls: error %lu\n", argv[i], GetLastError());
      for (HANDLE h : held) CloseHandle(h);
      return 1;
    }
    held.push_back(file);
  }
  std::printf("held\n");
  std::fflush(stdout);
  char buffer[256];
  DWORD got = 0;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
  }
  for (HANDLE h : held) CloseHandle(h);
  return 0;
}
