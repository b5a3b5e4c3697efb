// The real backend and program filling the hardware tree: MainWindow's created handler runs
// FillSystemInfoTree and nothing else (the program's start-up sequence is not in this build), then
// writes to the file named on the command line
//   filled ms=<milliseconds the fill took>
// and the window goes on taking messages until it is closed.
#include <windows.h>

#include <cstdio>
#include <string>

#include "program_host.h"
#include "sysinfo/system_info_tree.h"

namespace {

std::wstring resultPath;

void FillTheTree(korvane::Program& p) {
  const ULONGLONG start = GetTickCount64();
  korvane::FillSystemInfoTree(p);
  kv::WriteResultFile(resultPath, "filled ms=" + std::to_string(GetTickCount64() - start) + "\n");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  resultPath = commandLine;
  kv::RunMainWindow(instance, FillTheTree);
}
