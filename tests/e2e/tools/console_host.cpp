// A console window for the end-to-end tests, as a user's command prompt is one:
//   kvconsole.exe <dump file> <attribute> <command line>
// makes a new console whose text attribute is <attribute> (0x.. or decimal), runs the command
// line in it (cmd, say, which starts the program under test) with the console as its standard
// handles, waits for it to end, and writes what the console shows into <dump file> as UTF-8 JSON:
//   {"exitCode": n, "default": attribute, "rows": [[[text, attribute], ...], ...]}
// one row a screen line up to the cursor's, each row as runs of characters of one attribute
// (a character that fills two cells counts once; blanks at the end of a row are left out).
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../driver/json.h"

namespace {

constexpr DWORD kWaitMs = 120000;
constexpr WORD kCellAttribute = 0x00FF;  // colours only, not the cell's double-width flags

HANDLE OpenConsoleFile(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, 0, nullptr);
}

std::string RowJson(const std::vector<CHAR_INFO>& cells) {
  struct Run {
    std::wstring text;
    WORD attribute;
  };
  std::vector<Run> runs;
  for (const CHAR_INFO& cell : cells) {
    if ((cell.Attributes & COMMON_LVB_TRAILING_BYTE) != 0) continue;
    const WORD attribute = cell.Attributes & kCellAttribute;
    if (runs.empty() || runs.back().attribute != attribute) runs.push_back({L"", attribute});
    runs.back().text += cell.Char.UnicodeChar;
  }
  while (!runs.empty()) {
    std::wstring& text = runs.back().text;
    text.erase(text.find_last_not_of(L' ') + 1);
    if (!text.empty()) break;
    runs.pop_back();
  }
  return kv::json::ArrayOf(runs, [](const Run& run) {
    return kv::json::Array({kv::json::Quote(std::wstring_view(run.text)), kv::json::Int(run.attribute)});
  });
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const auto attribute = static_cast<WORD>(std::wcstol(argv[2], nullptr, 0));
  FreeConsole();
  if (!AllocConsole()) return 3;
  HANDLE input = OpenConsoleFile(L"CONIN$");
  HANDLE output = OpenConsoleFile(L"CONOUT$");
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) return 4;
  SetConsoleTextAttribute(output, attribute);

  std::wstring commandLine = argv[3];
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = startup.hStdError = output;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return 5;
  }
  CloseHandle(started.hThread);
  DWORD exitCode = 259;
  if (WaitForSingleObject(started.hProcess, kWaitMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(started.hProcess, &exitCode);
  }
  CloseHandle(started.hProcess);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return 6;
  std::vector<std::string> rows;
  const SHORT width = info.dwSize.X;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    std::vector<CHAR_INFO> cells(static_cast<size_t>(width));
    SMALL_RECT region{0, y, static_cast<SHORT>(width - 1), y};
    if (!ReadConsoleOutputW(output, cells.data(), COORD{width, 1}, COORD{0, 0}, &region)) return 7;
    rows.push_back(RowJson(cells));
  }
  const std::string dump = kv::json::Object()
                               .Add("exitCode", kv::json::Int(exitCode))
                               .Add("default", kv::json::Int(attribute))
                               .Add("rows", kv::json::Array(rows))
                               .Str();
  HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 8;
  DWORD written = 0;
  WriteFile(file, dump.data(), static_cast<DWORD>(dump.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
