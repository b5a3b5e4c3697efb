// RefreshStartupItems under Wine beside a minimal program doing the same work: both Run keys read
// with RegOpenKeyA / RegEnumValueA and the same rows put into a report list view of two columns,
// on a window of its own. Both list views are not shown (korvane's page 开机启动项 is not the
// current one), so that neither pays for scroll bars and painting while rows come in: under Wine
// on a busy X server that cost alone is seconds for a few hundred rows, and it would hide the
// work measured. For 10, 100, 1000 and 2000 values in each key it prints the median time
// of each, their ratio (target at 1000: at most 1.3) and the time per row. Run through
// bench/startup_items.py: it rewrites both Run keys of the prefix it runs in, so never run it in
// a prefix that matters.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "frame/program.h"
#include "optimize/startup_items.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/ui_thread.h"
#include "ui/main_window.h"

namespace {

const char* const kRunKeys[] = {korvane::kLocalMachineRunKey, korvane::kCurrentUserRunKey};
const HKEY kRoots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};

void Fail(const char* what) {
  std::fprintf(stderr, "%s failed (error %lu)\n", what, GetLastError());
  std::exit(1);
}

// `count` values in each Run key, GBK names and commands as a real Run key holds them.
void SeedRunKeys(int count) {
  for (int k = 0; k < 2; ++k) {
    RegDeleteTreeA(kRoots[k], kRunKeys[k]);
    HKEY key = nullptr;
    if (RegCreateKeyExA(kRoots[k], kRunKeys[k], 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      Fail("RegCreateKeyExA");
    }
    for (int n = 0; n < count; ++n) {
      char name[64];
      char data[128];
      std::snprintf(name, sizeof name, "\xC6\xF4\xB6\xAF\xCF\xEE%c%04d", k == 0 ? 'M' : 'U', n);
      std::snprintf(data, sizeof data, "\"C:\\Program Files\\Bench\\\xB3\xCC\xD0\xF2%04d.exe\" /background", n);
      RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                     static_cast<DWORD>(std::strlen(data) + 1));
    }
    RegCloseKey(key);
  }
}

std::wstring Wide(const char* gbk, int length) {
  const int chars = MultiByteToWideChar(936, 0, gbk, length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(chars), L'\0');
  MultiByteToWideChar(936, 0, gbk, length, wide.data(), chars);
  return wide;
}

// The minimal program: its own window and list view, and the same rows in the same order.
class MinimalList {
 public:
  MinimalList() {
    window_ = CreateWindowExW(0, WC_STATICW, L"minimal", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 620, 50,
                              553, 661, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                            17, 25, 511, 503, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr || list_ == nullptr) Fail("CreateWindowExW");
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const wchar_t* captions[] = {L"启动项名称", L"软件路径"};
    const int widths[] = {120, 385};
    for (int c = 0; c < 2; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.pszText = const_cast<wchar_t*>(captions[c]);
      column.cx = widths[c];
      column.iSubItem = c;
      SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
  }

  void Refresh() {
    struct Row {
      std::string name, path;
    };
    std::vector<Row> rows[2];
    for (int k = 0; k < 2; ++k) {
      HKEY key = nullptr;
      if (RegOpenKeyA(kRoots[k], kRunKeys[k], &key) != ERROR_SUCCESS) continue;
      for (DWORD index = 0;; ++index) {
        char name[256];
        BYTE data[256];
        DWORD nameSize = sizeof name;
        DWORD dataSize = sizeof data;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, nullptr, data, &dataSize) != ERROR_SUCCESS) break;
        const char* text = reinterpret_cast<const char*>(data);
        rows[k].push_back({std::string(name, nameSize), std::string(text, strnlen(text, dataSize))});
      }
      RegCloseKey(key);
    }
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (int k : {1, 0}) {  // the current user's first
      for (const Row& row : rows[k]) {
        std::wstring name = Wide(row.name.data(), static_cast<int>(row.name.size()));
        std::wstring path = Wide(row.path.data(), static_cast<int>(row.path.size()));
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = INT_MAX;
        item.pszText = name.data();
        const auto index = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEMW cell{};
        cell.iSubItem = 1;
        cell.pszText = path.data();
        SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
      }
    }
  }

  int Rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

 private:
  HWND window_ = nullptr;
  HWND list_ = nullptr;
};

// Lets the windows paint what the last run changed, outside the time measured.
void Settle() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                   ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                   ICC_PROGRESS_CLASS | ICC_INTERNET_CLASSES};
  if (!InitCommonControlsEx(&classes)) Fail("InitCommonControlsEx");
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  rt::win32::UiThread uiThread(instance);
  rt::win32::Win32Backend backend(instance, uiThread);
  korvane::Program program(backend.Get());
  korvane::InitGlobals(program.globals);
  backend.windows.AttachProgram(program);
  // MainWindow without its start-up sequence.
  rt::WindowLayout layout = ui::main::MainWindowLayout();
  layout.onCreated = nullptr;
  backend.windows.LoadWindow(layout, {}, false);
  MinimalList minimal;
  Settle();

  std::printf("%-16s %12s %12s %8s %14s %14s\n", "values per key", "korvane ms", "minimal ms",
              "ratio", "korvane us/row", "minimal us/row");
  for (int count : {10, 100, 1000, 2000}) {
    SeedRunKeys(count);
    const int runs = count >= 1000 ? 5 : 11;
    const double korvane = bench::Median(runs, [&](int) { korvane::RefreshStartupItems(program); }, Settle);
    const double bare = bench::Median(runs, [&](int) { minimal.Refresh(); }, Settle);
    const int rows = 2 * count;
    if (program.globals.startupItems.Count() != rows || minimal.Rows() != rows) {
      std::fprintf(stderr, "rows: korvane %d, minimal %d, expected %d\n",
                   program.globals.startupItems.Count(), minimal.Rows(), rows);
      return 1;
    }
    std::printf("%-16d %12.2f %12.2f %8.2f %14.2f %14.2f\n", count, korvane * 1e3, bare * 1e3,
                korvane / bare, korvane * 1e6 / rows, bare * 1e6 / rows);
  }
  SeedRunKeys(0);
  return 0;
}
