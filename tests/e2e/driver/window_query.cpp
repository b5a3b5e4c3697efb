/*
 * Gathers what can be learned of a window from outside its process and formats it as JSON. Texts
 * are fetched by messages through Send, which limits the wait and turns a failure into an
 * exception; class, style and rectangles come from direct calls that need no answer from the
 * target. The enumerations collect handles into a vector first, so a window may be gone by the
 * time its handle is used.
 */
#include "window_query.h"

#include <cstdio>

#include "failure.h"
#include "json.h"

namespace kv {

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT timeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result)) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "window %s did not answer message 0x%x",
                  HandleJson(window).c_str(), message);
    // Asked only after the failure, to tell a vanished window from one that is stuck.
    throw Failure(IsWindow(window) ? buffer : "window " + HandleJson(window) + " is gone");
  }
  return static_cast<LRESULT>(result);
}

std::wstring WindowText(HWND window) {
  auto length = static_cast<size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
  // One more character for the NUL that WM_GETTEXT writes.
  std::wstring text(length + 1, L'\0');
  auto copied = static_cast<size_t>(
      Send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
  // The text may change between the two messages, so the smaller count wins: length 5 with 3
  // copied gives 3 characters.
  text.resize(copied < length ? copied : length);
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::string HandleJson(HWND window) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return buffer;
}

std::vector<HWND> Descendants(HWND root) {
  std::vector<HWND> found;
  EnumChildWindows(
      root,
      [](HWND child, LPARAM list) {
        // The callback captures nothing, as a Windows callback must, so the vector travels in the
        // LPARAM; returning TRUE keeps the enumeration going.
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindDescendantById(HWND root, int id) {
  for (HWND child : Descendants(root)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly) {
  struct Query {
    DWORD pid;
    bool visibleOnly;
    std::vector<HWND> found;
  } query{pid, visibleOnly, {}};
  EnumWindows(
      [](HWND window, LPARAM param) {
        auto* q = reinterpret_cast<Query*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if ((q->pid == 0 || owner == q->pid) && (!q->visibleOnly || IsWindowVisible(window)))
          q->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&query));
  return query.found;
}

std::string RectJson(int x, int y, int w, int h) {
  return json::Array({json::Int(x), json::Int(y), json::Int(w), json::Int(h)});
}

namespace {
// Only a child window has a control id, so callers test this before GetDlgCtrlID. Null counts as
// no child.
bool IsChildWindow(HWND window) {
  return window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0;
}
}  // namespace

std::string WindowInfoJson(HWND window) {
  RECT rect{}, client{};
  GetWindowRect(window, &rect);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  // Client coordinates start at 0,0, so client.right and client.bottom are already the size; only
  // the origin needs converting to the screen.
  ClientToScreen(window, &origin);
  HWND parent = GetAncestor(window, GA_PARENT);
  bool child = IsChildWindow(window);
  // WindowText sends two messages, so a target that does not answer makes the whole description
  // throw.
  return json::Object()
      .Add("hwnd", json::Quote(HandleJson(window)))
      .Add("id", json::Int(child ? GetDlgCtrlID(window) : 0))
      .Add("class", json::Quote(ClassName(window)))
      .Add("text", json::Quote(WindowText(window)))
      .Add("visible", json::Bool(IsWindowVisible(window)))
      .Add("enabled", json::Bool(IsWindowEnabled(window)))
      .Add("style", json::Int(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE))))
      .Add("rect", RectJson(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top))
      .Add("client", RectJson(origin.x, origin.y, client.right, client.bottom))
      .Add("parent", json::Int(child && IsChildWindow(parent) ? GetDlgCtrlID(parent) : 0))
      .Str();
}

}  // namespace kv
