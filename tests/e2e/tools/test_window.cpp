// kvtestwin [exit code]: a small window with one control of each kind the driver reads, for the
// driver's own tests. Every notification a user's action sends shows in the label 120 ("事件"),
// so a test sees that the action arrived as a user's would. Closing it ends it with the code.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "window_class.h"

namespace {

// Controls and menu items both arrive as WM_COMMAND and OnCommand switches on the number alone, so
// the two groups must not overlap.
enum : int {
  kAsk = 101, kEdit = 102, kCombo = 103, kList = 104, kTab = 105, kListView = 106, kTree = 107,
  kIp = 108, kPanel = 109, kInner = 110, kDisabled = 111, kHidden = 112, kRun = 113, kEvent = 120,
  kMenuOpen = 201, kMenuRecent = 211, kMenuAbout = 301,
};

// Set once CreateWindowW has returned, so it is still null while MainProc handles the messages
// sent during creation.
HWND g_main = nullptr;
// Read from the command line before the window exists; WM_DESTROY hands it to PostQuitMessage, and
// it comes back as the wParam of WM_QUIT.
int g_exitCode = 0;

// The label is looked up by id among the direct children of g_main, so it must stay on the main
// window and not move into the panel.
void ShowEvent(const std::wstring& text) { SetDlgItemTextW(g_main, kEvent, text.c_str()); }

// For a child window the menu parameter of CreateWindowExW carries the control id, hence the cast.
// WS_VISIBLE is always added, so a hidden control has to be hidden afterwards.
HWND Make(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
          HWND parent, int id) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A plain container whose children's notifications reach the main window.
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Controls notify only their immediate parent. Without this forwarding a click on kInner would
  // end in DefWindowProcW and never reach OnCommand.
  if (message == WM_COMMAND || message == WM_NOTIFY)
    return SendMessageW(GetParent(window), message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

void CreateControls(HWND main) {
  Make(L"Button", L"确定", BS_PUSHBUTTON, 10, 10, 80, 24, main, kAsk);
  Make(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 100, 10, 120, 22, main, kEdit);
  // The height of 200 covers the drop-down list as well as the closed box.
  HWND combo = Make(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 230, 10, 120, 200, main, kCombo);
  for (const wchar_t* item : {L"甲", L"乙", L"丙"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // LBS_NOTIFY makes the list box send LBN_SELCHANGE, which OnCommand waits for.
  HWND list = Make(L"ListBox", L"", WS_BORDER | LBS_NOTIFY, 360, 10, 100, 60, main, kList);
  for (const wchar_t* item : {L"一", L"二", L"三"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

  HWND tab = Make(WC_TABCONTROLW, L"", 0, 10, 80, 200, 40, main, kTab);
  const wchar_t* pages[] = {L"第一页", L"第二页", L"第三页"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(pages[i]);
    SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }

  HWND listView = Make(WC_LISTVIEWW, L"", WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                       220, 80, 300, 100, main, kListView);
  const wchar_t* columns[] = {L"名称", L"路径"};
  const int widths[] = {100, 180};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i]);
    column.cx = widths[i];
    SendMessageW(listView, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  const wchar_t* rows[][2] = {{L"甲", L"C:\\甲.exe"}, {L"乙", L"D:\\工具\\乙.exe"}};
  for (int r = 0; r < 2; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<wchar_t*>(rows[r][0]);
    // Inserting takes the first column's text only, with iSubItem 0; the second column is then set
    // on the row that now exists, reusing the same structure.
    SendMessageW(listView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<wchar_t*>(rows[r][1]);
    SendMessageW(listView, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
  }

  HWND tree = Make(WC_TREEVIEWW, L"", WS_BORDER | TVS_HASLINES, 10, 130, 200, 100, main, kTree);
  // Returns the new item's handle so that it can serve as parent of later items; TVI_LAST keeps
  // siblings in the order of the calls.
  auto insert = [tree](HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  };
  HTREEITEM root = insert(TVI_ROOT, L"根");
  insert(root, L"子一");
  insert(root, L"子二");
  insert(TVI_ROOT, L"另一根");

  Make(WC_IPADDRESSW, L"", 0, 220, 190, 150, 22, main, kIp);
  HWND panel = Make(L"KvPanel", L"", WS_BORDER, 10, 240, 160, 60, main, kPanel);
  // The position is relative to the panel's client area, not to the main window's.
  Make(L"Button", L"内层按钮", BS_PUSHBUTTON, 5, 7, 100, 30, panel, kInner);
  EnableWindow(Make(L"Button", L"禁用", BS_PUSHBUTTON, 180, 240, 60, 24, main, kDisabled), FALSE);
  ShowWindow(Make(L"Button", L"隐藏", BS_PUSHBUTTON, 250, 240, 60, 24, main, kHidden), SW_HIDE);
  Make(L"Button", L"运行", BS_PUSHBUTTON, 320, 240, 60, 24, main, kRun);
  // Made last, so a notification sent while the controls above are being filled finds no label,
  // and the text stays "事件" until something happens later.
  Make(L"Static", L"事件", 0, 10, 310, 400, 20, main, kEvent);
}

HMENU CreateMenuBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kMenuOpen, L"打开");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  HMENU recent = CreatePopupMenu();
  AppendMenuW(recent, MF_STRING, kMenuRecent, L"一号");
  // With MF_POPUP the id parameter is the submenu's handle. Attached submenus are destroyed along
  // with the bar, and the bar with its window.
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"最近");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件");
  HMENU help = CreatePopupMenu();
  // A grayed item sends no WM_COMMAND, so OnCommand has no case for it.
  AppendMenuW(help, MF_STRING | MF_GRAYED, kMenuAbout, L"关于");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮助");
  return bar;
}

// Runs a console program as a window program does, hidden, without redirecting its output.
DWORD RunConsoleProgram() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag wShowWindow is ignored.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION info{};
  // A writable array, because CreateProcessW may modify the command line it is given.
  wchar_t commandLine[] = L"cmd /c echo 控制台程序的输出";
  // A failed start returns the error code in place of an exit code, so the label shows a number
  // either way.
  if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return GetLastError();
  // Blocks the window's own thread for up to ten seconds; a program still running then yields
  // STILL_ACTIVE (259) as its code.
  WaitForSingleObject(info.hProcess, 10000);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code;
}

void OnCommand(int id, int code, HWND control) {
  switch (id) {
    case kAsk: {
      // The box runs its own message loop, so the label changes only after the question has been
      // answered.
      int answer = MessageBoxW(g_main, L"要继续吗？", L"询问", MB_YESNO | MB_ICONQUESTION);
      ShowEvent(answer == IDYES ? L"问:是" : L"问:否");
      break;
    }
    case kInner: ShowEvent(L"内层"); break;
    case kRun: ShowEvent(L"运行:" + std::to_wstring(RunConsoleProgram())); break;
    case kEdit:
      // An edit box also reports focus changes and the like under the same id; only a change of
      // text counts.
      if (code == EN_CHANGE) {
        wchar_t text[256] = {};
        GetWindowTextW(control, text, 256);
        ShowEvent(L"编辑框:" + std::wstring(text));
      }
      break;
    case kCombo:
      // The index shown counts from 0: picking "乙" gives "组合框:1".
      if (code == CBN_SELCHANGE)
        ShowEvent(L"组合框:" + std::to_wstring(SendMessageW(control, CB_GETCURSEL, 0, 0)));
      break;
    case kList:
      if (code == LBN_SELCHANGE)
        ShowEvent(L"列表框:" + std::to_wstring(SendMessageW(control, LB_GETCURSEL, 0, 0)));
      break;
    case kMenuOpen:
    // Shows the item's id, so "一号" gives "菜单:211".
    case kMenuRecent: ShowEvent(L"菜单:" + std::to_wstring(id)); break;
  }
}

void OnNotify(const NMHDR& header) {
  if (header.idFrom == kTab && header.code == TCN_SELCHANGE) {
    // TCN_SELCHANGE comes after the switch, so the index read is that of the new page: 1 for
    // "第二页".
    ShowEvent(L"选择夹:" + std::to_wstring(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
  } else if (header.idFrom == kListView && header.code == LVN_ITEMCHANGED) {
    // NMLISTVIEW begins with the NMHDR, which is why the header can be cast back once the code is
    // known.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Moving the selection from row 0 to row 1 reports both the loss and the gain. Only a row
    // going from unselected to selected passes, so the label shows 1; changes of focus alone are
    // skipped.
    if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED))
      ShowEvent(L"超级列表框:" + std::to_wstring(change.iItem));
  }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_NOTIFY: OnNotify(*reinterpret_cast<const NMHDR*>(lParam)); return 0;
    case WM_DESTROY: PostQuitMessage(g_exitCode); return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  // An empty command line parses as 0; "3" makes the program end with 3.
  g_exitCode = std::wcstol(commandLine, nullptr, 10);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
  // The tab, list view, tree and IP address classes must be registered before CreateControls uses
  // them.
  InitCommonControlsEx(&controls);
  kv::RegisterPlainClass(instance, L"KvPanel", PanelProc);
  kv::RegisterPlainClass(instance, L"KvTestWindow", MainProc);
  g_main = CreateWindowW(L"KvTestWindow", L"KvTestWindow", WS_OVERLAPPEDWINDOW, 100, 100, 560, 400,
                         nullptr, CreateMenuBar(), instance, nullptr);
  // Runs after g_main has been assigned, so ShowEvent has its window by the time controls start
  // notifying.
  CreateControls(g_main);
  ShowWindow(g_main, show);
  MSG message;
  // Stops on WM_QUIT (0) and also on an error (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
