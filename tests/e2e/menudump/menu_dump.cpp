// Loaded into the program under test by the driver: writes the menus of the process's top-level
// windows to %TEMP%\kvmenu-<pid>.json, then unloads itself. Another process cannot read a
// window's menu under Wine; its own threads can.
//
// The file holds a line for each window with a menu bar: its handle ("0x1a2b"), a blank, and the
// menu as JSON [item], item = {text, id, separator, grayed, checked, items:[item] for a submenu}.
// It appears complete (written aside, then renamed).
#include <windows.h>

#include <string>
#include <vector>

#include "../driver/json.h"
#include "../driver/window_query.h"

namespace {

std::string MenuJson(HMENU menu, int depth) {
  std::vector<std::string> items;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE;
    info.dwTypeData = text;
    info.cch = 1023;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    kv::json::Object item;
    item.Add("text", kv::json::Quote(std::wstring_view(text)))
        .Add("id", kv::json::Int(info.wID))
        .Add("separator", kv::json::Bool(info.fType & MFT_SEPARATOR))
        .Add("grayed", kv::json::Bool(info.fState & MFS_GRAYED))
        .Add("checked", kv::json::Bool(info.fState & MFS_CHECKED));
    if (info.hSubMenu && depth < 16) item.Add("items", MenuJson(info.hSubMenu, depth + 1));
    items.push_back(item.Str());
  }
  return kv::json::Array(items);
}

DWORD WINAPI DumpMenus(void* module) {
  std::string contents;
  for (HWND window : kv::TopLevelWindows(GetCurrentProcessId(), false)) {
    if (HMENU menu = GetMenu(window)) contents += kv::HandleJson(window) + " " + MenuJson(menu, 0) + "\n";
  }

  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"kvmenu-" + std::to_wstring(GetCurrentProcessId()) +
                      L".json";
  std::wstring aside = path + L".part";
  HANDLE file = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    // The thread starts once the loader has finished with this library.
    HANDLE thread = CreateThread(nullptr, 0, DumpMenus, instance, 0, nullptr);
    if (thread) CloseHandle(thread);
  }
  return TRUE;
}
