// kvfloor.exe: the floor of bench/startup.sh. MainWindow with every control, made from the same
// layout data (ui::main::MainWindowLayout) the plainest way: CreateWindowExW with the backend's
// classes and styles, the same fonts, icons, manifest and common controls, the controls of page 0
// before the window is shown and the rest (hidden) after it is painted. No runtime, no events,
// no program: what a window of this many real controls costs at the least.
// Built a second time as kvfloor_wmi.exe (KV_FLOOR_WMI): the same, and then the hardware tree's
// 14 WMI classes enumerated with plain COM calls on a thread of their own, as the start-up does
// before the window takes input: what Wine's in-process WMI adds to the floor.
#include <windows.h>

#include <commctrl.h>
#ifdef KV_FLOOR_WMI
#include <wbemidl.h>
#endif

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/win32/control_making.h"
#include "runtime/win32/fonts.h"
#include "runtime/win32/gbk.h"
#include "ui/main_window.h"
#ifdef KV_FLOOR_WMI
#include "sysinfo/hardware_traits.h"
#endif

namespace {

using rt::ComponentKind;
using rt::ControlLayout;

constexpr wchar_t kWindowClass[] = L"KvFloorWindow";
constexpr wchar_t kContainerClass[] = L"KvFloorContainer";
constexpr int kComboDropHeight = 200;
constexpr int kStyledButtonIconSize = 24;

struct Floor {
  HINSTANCE instance = nullptr;
  rt::win32::FontCache fonts;
  std::unordered_map<UINT, const ControlLayout*> layouts;  // by control id
  std::unordered_map<UINT, HWND> windows;
  std::unordered_map<UINT, HBRUSH> backBrushes;
};
Floor* floor_ = nullptr;

// The layout of one of the floor's controls; null for any other window (a part of a control).
const ControlLayout* LayoutOf(HWND control) {
  const auto id = static_cast<UINT>(GetDlgCtrlID(control));
  const auto window = floor_->windows.find(id);
  if (window == floor_->windows.end() || window->second != control) return nullptr;
  return floor_->layouts.at(id);
}

// The colours the layout gives its labels and edit boxes; false for the class's own.
bool Colour(HDC dc, HWND control, LRESULT& result) {
  const ControlLayout* layout = LayoutOf(control);
  if (layout == nullptr) return false;
  if (layout->kind == ComponentKind::TransparentLabel) {  // over the dialog-coloured container
    SetBkMode(dc, TRANSPARENT);
    result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return true;
  }
  if (layout->textColour == rt::kDefaultColour) return false;
  SetTextColor(dc, layout->textColour);
  const auto brush = floor_->backBrushes.find(layout->id);
  if (brush != floor_->backBrushes.end()) {
    SetBkColor(dc, layout->backColour);
    result = reinterpret_cast<LRESULT>(brush->second);
  } else {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return true;
}

bool IsColourMessage(UINT message) {
  return message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC ||
         message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORBTN;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (IsColourMessage(message) &&
      Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result)) {
    return result;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR) {
  LRESULT result = 0;
  if (IsColourMessage(message) &&
      Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result)) {
    return result;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (IsColourMessage(message) &&
      Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result)) {
    return result;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const ControlLayout* layout = LayoutOf(window);
    if (layout != nullptr && layout->kind == ComponentKind::GroupBox) {
      rt::win32::PaintGroupFrame(window, dc, floor_->fonts.Get(layout->font), layout->textColour);
    }
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = floor_->instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

HMENU MenuBar(const rt::WindowLayout& layout) {
  const HMENU bar = CreateMenu();
  for (const rt::MenuLayout& menu : layout.menus) {
    const HMENU popup = CreatePopupMenu();
    for (const rt::MenuItemLayout& item : menu.items) {
      AppendMenuW(popup, MF_STRING, item.id, rt::win32::ToWide(item.caption).c_str());
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                rt::win32::ToWide(menu.caption).c_str());
  }
  return bar;
}

// What a control holds from its creation on: the backend's items, the tab control's colours of
// its pages' controls, a button's icon, an edit box's back colour.
void Fill(HWND control, const ControlLayout& layout) {
  rt::win32::FillControl(control, layout);
  switch (layout.kind) {
    case ComponentKind::TabControl:
      SetWindowSubclass(control, TabProc, 1, 0);
      break;
    case ComponentKind::StyledButton:
      if (layout.iconId != 0) {
        const HANDLE icon = LoadImageW(floor_->instance, MAKEINTRESOURCEW(layout.iconId),
                                       IMAGE_ICON, kStyledButtonIconSize, kStyledButtonIconSize,
                                       LR_DEFAULTCOLOR);
        SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
      }
      break;
    case ComponentKind::EditBox:
      if (layout.backColour != rt::kDefaultColour) {
        floor_->backBrushes.emplace(layout.id, CreateSolidBrush(layout.backColour));
      }
      break;
    default:
      break;
  }
}

// True when the control or a container it lies in is on a tab page other than the first.
bool OnLaterPage(const ControlLayout& layout) {
  for (const ControlLayout* inside = &layout; inside != nullptr;) {
    if (inside->parent.page > 0) return true;
    const auto parent = floor_->layouts.find(inside->parent.control);
    inside = parent == floor_->layouts.end() ? nullptr : parent->second;
  }
  return false;
}

bool IsLabel(ComponentKind kind) {
  return kind == ComponentKind::Label || kind == ComponentKind::TransparentLabel;
}

// The controls of the first page or of the later ones, the labels below their siblings (made
// last, as each new window goes to the bottom).
void MakeControls(HWND window, const rt::WindowLayout& layout, bool laterPages) {
  for (const bool labels : {false, true}) {
    for (const ControlLayout& control : layout.controls) {
      if (IsLabel(control.kind) != labels || OnLaterPage(control) != laterPages) continue;
      const rt::win32::WindowKind kind = rt::win32::KindOf(control, kContainerClass);
      if (kind.className == nullptr) continue;
      HWND parent = window;
      if (control.parent.control != 0) {
        const auto found = floor_->windows.find(control.parent.control);
        if (found == floor_->windows.end()) continue;
        parent = found->second;
      }
      const bool hidden = control.parent.page > 0;
      const int height = control.kind == ComponentKind::ComboBox ? control.height + kComboDropHeight
                                                                 : control.height;
      const HWND made = CreateWindowExW(
          kind.exStyle, kind.className, rt::win32::ToWide(control.caption).c_str(),
          WS_CHILD | WS_CLIPSIBLINGS | kind.style | (hidden ? 0 : WS_VISIBLE), control.left,
          control.top, control.width, height, parent,
          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(control.id)), floor_->instance, nullptr);
      if (made == nullptr) continue;
      floor_->windows.emplace(control.id, made);
      SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(floor_->fonts.Get(control.font)),
                   FALSE);
      Fill(made, control);
    }
  }
}

#ifdef KV_FLOOR_WMI
// Enumerates every instance of each class and reads nothing of them.
DWORD WINAPI EnumerateClasses(void*) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
  IWbemLocator* locator = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                 reinterpret_cast<void**>(&locator)))) {
    for (const korvane::TraitKey& key : korvane::TraitKeys()) {
      IWbemServices* services = nullptr;
      BSTR nameSpace = SysAllocString(L"root\\cimv2");
      const HRESULT connected =
          locator->ConnectServer(nameSpace, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
      SysFreeString(nameSpace);
      if (FAILED(connected)) continue;
      const std::wstring name = rt::win32::ToWide(key.className);
      BSTR className = SysAllocString(name.c_str());
      IEnumWbemClassObject* instances = nullptr;
      if (SUCCEEDED(services->CreateInstanceEnum(
              className, WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr, &instances))) {
        IWbemClassObject* object = nullptr;
        ULONG returned = 0;
        while (instances->Next(static_cast<LONG>(WBEM_INFINITE), 1, &object, &returned) == WBEM_S_NO_ERROR &&
               returned == 1) {
          object->Release();
        }
        instances->Release();
      }
      SysFreeString(className);
      services->Release();
    }
    locator->Release();
  }
  CoUninitialize();
  return 0;
}

void EnumerateWmiClasses() {
  const HANDLE thread = CreateThread(nullptr, 0, EnumerateClasses, nullptr, 0, nullptr);
  if (thread == nullptr) return;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX classes{};
  classes.dwSize = sizeof classes;
  classes.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                  ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_INTERNET_CLASSES;
  if (!InitCommonControlsEx(&classes)) return 1;
  Floor floor;
  floor.instance = instance;
  floor_ = &floor;
  Register(kWindowClass, WindowProc);
  Register(kContainerClass, ContainerProc);

  const rt::WindowLayout& layout = ui::main::MainWindowLayout();
  for (const ControlLayout& control : layout.controls) floor.layouts.emplace(control.id, &control);
  const HWND window = CreateWindowExW(
      WS_EX_CONTROLPARENT, kWindowClass, rt::win32::ToWide(layout.caption).c_str(),
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, layout.left,
      layout.top, layout.width, layout.height, nullptr, MenuBar(layout), instance, nullptr);
  if (window == nullptr) return 1;
  const LPCWSTR icon = MAKEINTRESOURCEW(layout.iconId);
  SendMessageW(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadImageW(instance, icon, IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXICON),
                                                   GetSystemMetrics(SM_CYICON), 0)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadImageW(instance, icon, IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0)));
  MakeControls(window, layout, /*laterPages=*/false);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MakeControls(window, layout, /*laterPages=*/true);
#ifdef KV_FLOOR_WMI
  EnumerateWmiClasses();
#endif

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
