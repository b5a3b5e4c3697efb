// A stand-in for a command-line tool that the program runs and that must not really run here
// (devcon, shutdown, ...). Copied under the tool's name, it works in its data folder (the folder
// in KVTOOL_DIR, else its own):
//   - appends one JSON line {"name","args","cmdline","cwd","show"} to kvtool-calls.jsonl there,
//     "show" being how its starter asked it to show its window (the SW_ number of its start-up
//     information, or -1 when the starter left it to the default),
//   - copies <name>.out from there to standard output, byte for byte (GBK, as tools print),
//   - waits the milliseconds in <name>.sleep there, if any (a tool that hangs),
//   - ends with the number in <name>.exit there (0 when there is none).
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "../driver/file_bytes.h"
#include "../driver/json.h"

namespace {

// Whether the console the tool writes to has a window that shows.
bool ConsoleShown() {
  const HWND console = GetConsoleWindow();
  return console != nullptr && IsWindowVisible(console);
}

}  // namespace

int wmain() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  size_t slash = path.find_last_of(L"\\/");
  std::wstring folder = path.substr(0, slash + 1);
  wchar_t dataFolder[MAX_PATH] = {};
  DWORD length = GetEnvironmentVariableW(L"KVTOOL_DIR", dataFolder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    folder = dataFolder;
    if (folder.back() != L'\\') folder += L'\\';
  }
  std::wstring name = path.substr(slash + 1);
  if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
  CharLowerW(name.data());

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(kv::json::Quote(std::wstring_view(argv[i])));
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
  std::string line = kv::json::Object()
                         .Add("name", kv::json::Quote(std::wstring_view(name)))
                         .Add("args", kv::json::Array(args))
                         .Add("cmdline", kv::json::Quote(std::wstring_view(GetCommandLineW())))
                         .Add("cwd", kv::json::Quote(std::wstring_view(cwd)))
                         .Add("show", kv::json::Int(show))
                         .Add("consoleShown", kv::json::Bool(ConsoleShown()))
                         .Str() + "\n";
  HANDLE log = CreateFileW((folder + L"kvtool-calls.jsonl").c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (log != INVALID_HANDLE_VALUE) {
    WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
  }

  std::string output = kv::ReadFileBytes(folder + name + L".out");
  if (!output.empty())
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), static_cast<DWORD>(output.size()), &written, nullptr);
  std::string sleep = kv::ReadFileBytes(folder + name + L".sleep");
  if (!sleep.empty()) Sleep(static_cast<DWORD>(std::atoi(sleep.c_str())));
  std::string exitCode = kv::ReadFileBytes(folder + name + L".exit");
  return exitCode.empty() ? 0 : std::atoi(exitCode.c_str());
}
