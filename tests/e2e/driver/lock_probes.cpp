#include "lock_probes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "failure.h"
#include "json.h"

namespace kv {
namespace {

std::mutex seenMutex;
std::vector<int> seen;  // key presses the watch saw, in order
// Set by the first StartKeyWatch and cleared again if the hook cannot be installed, so that a
// later call can retry.
std::atomic<bool> watching{false};

// Runs on the hook's thread for each key event. It records presses only, WM_SYSKEYDOWN being those
// made with Alt held, and passes every event on, so the watch itself never holds a key back.
LRESULT CALLBACK WatchProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN)) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    std::lock_guard lock(seenMutex);
    seen.push_back(static_cast<int>(key->vkCode));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void PressOrRelease(int key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(key);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  if (SendInput(1, &input, sizeof(INPUT)) != 1)
    throw Failure("SendInput failed: error " + std::to_string(GetLastError()));
}

}  // namespace

void StartKeyWatch() {
  if (watching.exchange(true)) return;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (ready == nullptr) throw Failure("CreateEvent failed");
  std::atomic<bool> installed{false};
  std::thread([ready, &installed] {
    // The system delivers low-level hook calls through the message loop of the installing thread,
    // so this thread stays in GetMessage for as long as the hook is to work.
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, WatchProc, GetModuleHandleW(nullptr), 0);
    installed = hook != nullptr;
    SetEvent(ready);
    if (hook == nullptr) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }).detach();
  WaitForSingleObject(ready, 5000);
  CloseHandle(ready);
  if (!installed) {
    watching = false;
    throw Failure("SetWindowsHookEx(WH_KEYBOARD_LL) failed");
  }
}

std::string SendKeys(const std::vector<int>& keys, int settleMs) {
  if (!watching) throw Failure("key-watch is not started");
  {
    std::lock_guard lock(seenMutex);
    seen.clear();
  }
  std::vector<int> down;
  for (const int key : keys) {
    PressOrRelease(key, true);
    Sleep(30);
    if ((GetAsyncKeyState(key) & 0x8000) != 0) down.push_back(key);
    PressOrRelease(key, false);
    Sleep(20);
  }
  Sleep(static_cast<DWORD>(settleMs));
  std::lock_guard lock(seenMutex);
  const auto list = [](const std::vector<int>& k) { return json::ArrayOf(k, [](int v) { return json::Int(v); }); };
  return json::Object().Add("seen", list(seen)).Add("down", list(down)).Str();
}

void SendChord(int first, int second, int settleMs) {
  PressOrRelease(first, true);
  Sleep(20);
  PressOrRelease(second, true);
  Sleep(20);
  PressOrRelease(second, false);
  Sleep(20);
  PressOrRelease(first, false);
  Sleep(static_cast<DWORD>(settleMs));
}

namespace {

constexpr UINT kTakeFocus = WM_APP + 1;
constexpr int kMarkerKey = 'Q';

std::mutex probeMutex;
std::vector<std::pair<HWND, int>> probeKeys;  // (window, key) as they arrived

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      std::lock_guard lock(probeMutex);
      probeKeys.push_back({window, static_cast<int>(wParam)});
      return 0;
    }
    case kTakeFocus:
      SetForegroundWindow(window);
      SetFocus(window);
      return GetForegroundWindow() == window && GetFocus() == window;
    case WM_COPYDATA:  // what Explorer's taskbar answers the notification-area messages with
      return TRUE;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

HWND MakeProbeWindow(const std::wstring& className, const std::wstring& caption) {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (ready == nullptr) throw Failure("CreateEvent failed");
  std::atomic<HWND> made{nullptr};
  std::thread([ready, &made, className, caption] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = ProbeProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = className.c_str();
    RegisterClassW(&cls);  // a second window of the class finds it registered
    const HWND window = CreateWindowExW(0, className.c_str(), caption.c_str(),
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    made = window;
    SetEvent(ready);
    if (window == nullptr) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }).detach();
  WaitForSingleObject(ready, 5000);
  CloseHandle(ready);
  if (made == nullptr) throw Failure("CreateWindowEx of the probe window failed");
  return made;
}

std::string KeysToProbeWindow(HWND window, const std::vector<int>& keys, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (int round = 1;; ++round) {
    {
      std::lock_guard lock(probeMutex);
      probeKeys.clear();
    }
    DWORD_PTR focused = 0;
    SendMessageTimeoutW(window, kTakeFocus, 0, 0, SMTO_ABORTIFHUNG, 2000, &focused);
    if (focused != 0) {
      for (const int key : keys) {
        PressOrRelease(key, true);
        PressOrRelease(key, false);
      }
      PressOrRelease(kMarkerKey, true);
      PressOrRelease(kMarkerKey, false);
      // The presses are in the window's queue once the marker's is: the thread takes them in order.
      for (int wait = 0; wait < 50; ++wait) {
        Sleep(10);
        std::lock_guard lock(probeMutex);
        const auto marker = std::find(probeKeys.begin(), probeKeys.end(),
                                      std::pair<HWND, int>{window, kMarkerKey});
        if (marker == probeKeys.end()) continue;
        std::vector<int> got;
        for (auto k = probeKeys.begin(); k != marker; ++k) got.push_back(k->second);
        probeKeys.erase(probeKeys.begin(), marker + 1);
        const auto list = json::ArrayOf(got, [](int v) { return json::Int(v); });
        return json::Object().Add("got", list).Add("rounds", json::Int(round)).Str();
      }
    }
    if (GetTickCount64() > deadline) throw Failure("the probe window did not keep the focus");
  }
}

std::string ProbeKeysJson() {
  std::lock_guard lock(probeMutex);
  const std::string list = json::ArrayOf(probeKeys, [](const std::pair<HWND, int>& k) {
    return "[" + std::to_string(reinterpret_cast<std::uintptr_t>(k.first)) + "," +
           std::to_string(k.second) + "]";
  });
  probeKeys.clear();
  return list;
}

std::string ClipCursorJson() {
  RECT clip{};
  if (!GetClipCursor(&clip)) throw Failure("GetClipCursor failed");
  // The virtual screen spans all monitors and may start below zero: a 1920 wide monitor to the
  // left of the primary one puts its left edge at -1920.
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const bool free = EqualRect(&clip, &screen) != FALSE;
  return json::Object()
      .Add("rect", "[" + std::to_string(clip.left) + "," + std::to_string(clip.top) + "," +
                       std::to_string(clip.right) + "," + std::to_string(clip.bottom) + "]")
      .Add("free", json::Bool(free))
      .Str();
}

std::string CursorJson() {
  POINT p{};
  if (!GetCursorPos(&p)) throw Failure("GetCursorPos failed");
  return json::Object().Add("x", json::Int(p.x)).Add("y", json::Int(p.y)).Str();
}

void SetCursor(int x, int y) {
  if (!SetCursorPos(x, y)) throw Failure("SetCursorPos failed");
}

void MouseButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  if (SendInput(1, &input, sizeof(INPUT)) != 1)
    throw Failure("SendInput failed: error " + std::to_string(GetLastError()));
}

std::string LayerJson(HWND window) {
  const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
  BYTE alpha = 255;
  DWORD flags = 0;
  // The stored alpha counts only with LWA_ALPHA; a window layered just for a colour key has none
  // in effect, hence 255.
  if ((ex & WS_EX_LAYERED) != 0 && GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) &&
      (flags & LWA_ALPHA) == 0) {
    alpha = 255;
  }
  return json::Object()
      .Add("topmost", json::Bool((ex & WS_EX_TOPMOST) != 0))
      .Add("layered", json::Bool((ex & WS_EX_LAYERED) != 0))
      .Add("alpha", json::Int(alpha))
      .Str();
}

std::string ColoursJson(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) throw Failure("bad rectangle");
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) throw Failure("GetDC failed");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  std::vector<std::pair<std::uint32_t, int>> counts;
  if (bitmap != nullptr && memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    // GDI may batch drawing, so the copy must be finished before the pixels are read from memory.
    GdiFlush();
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
      const std::uint32_t c = pixel[i] & 0xFFFFFF;  // 0x00RRGGBB
      // Swaps red and blue: 0x112233 gives 0x330000 | 0x2200 | 0x11 = 0x332211.
      const std::uint32_t colour = ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16);
      auto found = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return e.first == colour; });
      if (found == counts.end()) {
        counts.push_back({colour, 1});
      } else {
        ++found->second;
      }
    }
    SelectObject(memory, old);
  }
  if (memory != nullptr) DeleteDC(memory);
  if (bitmap != nullptr) DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  std::sort(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second > b.second; });
  return json::ArrayOf(counts, [](const std::pair<std::uint32_t, int>& e) {
    return "[" + std::to_string(e.first) + "," + std::to_string(e.second) + "]";
  });
}

HWND FocusWindow() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Thread 0 stands for the foreground thread; GetFocus would only see windows of the driver's own
  // thread.
  if (!GetGUIThreadInfo(0, &info)) return nullptr;
  return info.hwndFocus;
}

HWND WindowAt(int x, int y) {
  const HWND at = WindowFromPoint(POINT{x, y});
  // The point may hit a child control, so the answer goes up to its root, which callers can
  // compare with a top-level window.
  return at == nullptr ? nullptr : GetAncestor(at, GA_ROOT);
}

std::string RaiseAndWait(HWND window, int x, int y, int timeoutMs) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(window);
  QueryPerformanceCounter(&start);
  // Tells a window that was overtaken from one that never came to the front, since both can end
  // the loop on its first round.
  const bool frontAtFirst = WindowAt(x, y) == window;
  for (;;) {
    QueryPerformanceCounter(&now);
    const double elapsed = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    if (WindowAt(x, y) != window) {
      const bool topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      return json::Object()
          .Add("elapsedMs", json::Int(static_cast<int>(elapsed + 0.5)))
          .Add("frontAtFirst", json::Bool(frontAtFirst))
          .Add("topmost", json::Bool(topmost))
          .Str();
    }
    if (elapsed > timeoutMs) throw Failure("the raised window stayed in front");
    Sleep(1);
  }
}

}  // namespace kv
