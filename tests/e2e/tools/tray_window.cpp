// kvtraywnd: a stand-in for the taskbar, a top-level window of class Shell_TrayWnd, which is
// where Shell_NotifyIcon sends its requests. It writes every message it gets to a log and
// answers WM_COPYDATA with TRUE, as the taskbar does; it can click the last icon it was given.
//
//   kvtraywnd <log file> [visible]
//
// The log is UTF-8, one JSON object a line, written as each message arrives:
//   {"message", "wParam", "lParam"}, and for WM_COPYDATA also
//   "copyData": {"dwData", "size", "hex"} and, for a notification-area request,
//   "icon": {"action": "add|modify|delete|focus|version", "hwnd": "0x...", "id", "flags",
//            "callback", "tip"}.
// Once the window exists it prints "ready 0x<handle>". Commands on standard input, one a line:
//   click <left|right>   posts the button's down and up messages to the last icon added, as the
//                        taskbar does for a click on it; prints "clicked" (or "no icon")
// Standard input ending ends it. With "visible" the window is shown along the screen's foot.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "../driver/json.h"
#include "../driver/text.h"

namespace {

constexpr wchar_t kClassName[] = L"Shell_TrayWnd";

// What Wine's shell sends with WM_COPYDATA for a notification-area request: the request
// (NIM_ADD...) as dwData, and data that starts with these fields (the window as 32 bits), then
// the tooltip.
struct IconFields {
  DWORD window;
  UINT id;
  UINT flags;
  UINT callback;
};
constexpr size_t kTipAt = sizeof(IconFields);
constexpr size_t kTipChars = 128;

std::FILE* g_log = nullptr;
std::mutex g_iconLock;
IconFields g_lastIcon{};
bool g_haveIcon = false;

const char* ActionName(DWORD action) {
  switch (action) {
    case NIM_ADD: return "add";
    case NIM_MODIFY: return "modify";
    case NIM_DELETE: return "delete";
    case NIM_SETFOCUS: return "focus";
    case NIM_SETVERSION: return "version";
    default: return nullptr;
  }
}

// The "icon" member for a notification-area request; empty for other data.
std::string DecodeIcon(const COPYDATASTRUCT& data) {
  const auto* bytes = static_cast<const unsigned char*>(data.lpData);
  const size_t size = data.cbData;
  const DWORD action = static_cast<DWORD>(data.dwData);
  const char* name = ActionName(action);
  if (name == nullptr || bytes == nullptr || size < sizeof(IconFields)) return {};
  IconFields fields{};
  std::memcpy(&fields, bytes, sizeof fields);
  std::wstring tip;
  if (size >= kTipAt + kTipChars * sizeof(wchar_t)) {
    tip.resize(kTipChars);
    std::memcpy(tip.data(), bytes + kTipAt, kTipChars * sizeof(wchar_t));
    tip.resize(wcsnlen(tip.c_str(), kTipChars));
  }
  if (action == NIM_ADD) {
    std::lock_guard lock(g_iconLock);
    g_lastIcon = fields;
    g_haveIcon = true;
  }
  char handle[32];
  std::snprintf(handle, sizeof handle, "0x%lx", static_cast<unsigned long>(fields.window));
  return kv::json::Object()
      .Add("action", kv::json::Quote(std::string_view(name)))
      .Add("hwnd", kv::json::Quote(std::string_view(handle)))
      .Add("id", kv::json::Int(fields.id))
      .Add("flags", kv::json::Int(fields.flags))
      .Add("callback", kv::json::Int(fields.callback))
      .Add("tip", kv::json::Quote(std::wstring_view(tip)))
      .Str();
}

void Log(UINT message, WPARAM wParam, LPARAM lParam) {
  kv::json::Object line;
  line.Add("message", kv::json::Int(message))
      .Add("wParam", kv::json::Int(static_cast<long long>(wParam)))
      .Add("lParam", kv::json::Int(static_cast<long long>(lParam)));
  if (message == WM_COPYDATA && lParam != 0) {
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const std::string_view bytes(static_cast<const char*>(data.lpData),
                                 data.lpData != nullptr ? data.cbData : 0);
    line.Add("copyData", kv::json::Object()
                             .Add("dwData", kv::json::Int(static_cast<long long>(data.dwData)))
                             .Add("size", kv::json::Int(data.cbData))
                             .Add("hex", kv::json::Quote(kv::Hex(bytes)))
                             .Str());
    if (const std::string icon = DecodeIcon(data); !icon.empty()) line.Add("icon", icon);
  }
  std::fprintf(g_log, "%s\n", line.Str().c_str());
  std::fflush(g_log);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log(message, wParam, lParam);
  if (message == WM_COPYDATA) return TRUE;
  return DefWindowProcW(window, message, wParam, lParam);
}

void Click(const std::string& button) {
  IconFields icon{};
  {
    std::lock_guard lock(g_iconLock);
    if (!g_haveIcon) {
      std::printf("no icon\n");
      return;
    }
    icon = g_lastIcon;
  }
  const bool right = button == "right";
  const HWND target = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(icon.window));
  PostMessageW(target, icon.callback, icon.id, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
  PostMessageW(target, icon.callback, icon.id, right ? WM_RBUTTONUP : WM_LBUTTONUP);
  std::printf("clicked\n");
}

DWORD WINAPI ReadCommands(void* window) {
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::string command(line);
    while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
    if (command == "click left" || command == "click right") {
      Click(command.substr(6));
    } else {
      std::printf("unknown command\n");
    }
    std::fflush(stdout);
  }
  PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kvtraywnd <log file> [visible]\n");
    return 2;
  }
  g_log = _wfopen(argv[1], L"wb");
  if (g_log == nullptr) {
    std::fprintf(stderr, "cannot write %ls\n", argv[1]);
    return 1;
  }
  const bool visible = argc > 2 && std::wcscmp(argv[2], L"visible") == 0;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = 30;
  const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0,
                                      GetSystemMetrics(SM_CYSCREEN) - height, width, height,
                                      nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "cannot create the window: error %lu\n", GetLastError());
    return 1;
  }
  if (visible) ShowWindow(window, SW_SHOWNOACTIVATE);
  std::printf("ready 0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)));
  std::fflush(stdout);
  CloseHandle(CreateThread(nullptr, 0, ReadCommands, window, 0, nullptr));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_CLOSE && message.hwnd == window) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(g_log);
  return 0;
}
