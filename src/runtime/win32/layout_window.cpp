// LayoutWindow: the window classes, the window procedures and the translation of messages into
// the program's events. Creation of the controls is in controls_create.cpp, their properties in
// control_properties.cpp.
#include "runtime/win32/layout_window.h"

#include <commctrl.h>

#include <string>

#include "runtime/win32/control_making.h"
#include "runtime/win32/fault.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"KorvaneWindow";
// Picture boxes and group boxes: a plain container of controls that hands their notifications
// on to the window (a group box also draws its frame and caption).
constexpr wchar_t kContainerClass[] = L"KorvaneContainer";
constexpr int kGroupCaptionLeft = 8;

bool Register(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The LayoutWindow a window procedure belongs to: stored in GWLP_USERDATA at WM_NCCREATE from the
// creation parameter.
LayoutWindow* Owner(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Has the parent paint its background (and, for a common control that draws its client area
// on request, that too) into the child's device context, under the child's rectangle.
void PaintParentBackground(HWND child, HDC dc) {
  const HWND parent = GetParent(child);
  if (parent == nullptr) return;
  POINT origin{0, 0};
  MapWindowPoints(child, parent, &origin, 1);
  POINT old{};
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

bool IsControlColourMessage(UINT message) {
  return message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC ||
         message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORBTN;
}

}  // namespace

bool LayoutWindow::RegisterClasses(HINSTANCE instance) {
  return Register(instance, kWindowClass, WindowProc) &&
         Register(instance, kContainerClass, ContainerProc);
}

LayoutWindow::LayoutWindow(HINSTANCE instance, const WindowLayout& layout, EventSink& events,
                           FontCache& fonts)
    : instance_(instance), layout_(layout), events_(events), fonts_(fonts) {}

LayoutWindow::~LayoutWindow() { Destroy(); }

bool LayoutWindow::Create(HWND owner) {
  UniqueMenu bar;
  BuildMenuBar(bar);
  const std::wstring caption = ToWide(layout_.caption);
  // A fixed frame: a caption with the system menu and a minimise box, no sizing border; or no
  // frame at all.
  const DWORD style = layout_.borderless
                          ? WS_POPUP | WS_CLIPCHILDREN
                          : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT | (layout_.topMost ? WS_EX_TOPMOST : 0u);
  if (!layout_.backgroundPicture.empty()) background_ = BitmapFromImageFile(layout_.backgroundPicture);
  // The layout gives the outer rectangle, which is what CreateWindowEx takes.
  const HWND window = CreateWindowExW(exStyle, kWindowClass, caption.c_str(), style,
                                      layout_.left, layout_.top, layout_.width, layout_.height,
                                      owner, bar.Get(), instance_, this);
  if (window == nullptr) {
    menuIndex_.clear();
    return false;
  }
  bar.Release();  // the window destroys its menu
  window_ = window;

  if (layout_.iconId != 0) {
    const LPCWSTR resource = MAKEINTRESOURCEW(layout_.iconId);
    bigIcon_.Reset(static_cast<HICON>(LoadImageW(instance_, resource, IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), 0)));
    smallIcon_.Reset(static_cast<HICON>(LoadImageW(instance_, resource, IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0)));
    if (bigIcon_) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
    if (smallIcon_) {
      SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
  }

  controls_.clear();
  controls_.reserve(layout_.controls.size());
  for (const ControlLayout& layout : layout_.controls) {
    Control control;
    control.layout = &layout;
    controlIndex_.emplace(layout.id, controls_.size());
    controls_.push_back(std::move(control));
  }
  for (Control& control : controls_) {
    const ParentRef& parent = control.layout->parent;
    const Control* container = Find(parent.control);
    if (container != nullptr && container->layout->kind == ComponentKind::TabControl &&
        parent.page >= 0) {
      control.tab = parent.control;
      control.page = parent.page;
    }
  }
  CreateControls(/*shownOnly=*/true);
  StartLayoutTimers();
  return true;
}

void LayoutWindow::Show() {
  if (window_ == nullptr) return;
  stage_ = Stage::Showing;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  CreateControls(/*shownOnly=*/false);
  if (window_ == nullptr) return;
  stage_ = Stage::Ready;
  if (resizeWaiting_) {
    resizeWaiting_ = false;
    events_.RunHandler(layout_.onResized);
  }
}

void LayoutWindow::Destroy() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void LayoutWindow::DestroyControl(std::uint32_t id) {
  Control* control = Find(id);
  if (control == nullptr || window_ == nullptr) return;
  control->attempted = true;  // never made again
  if (control->timerInterval > 0) KillTimer(window_, id);
  control->timerInterval = 0;
  if (control->window != nullptr) {
    const HWND child = control->window;
    control->window = nullptr;
    DestroyWindow(child);
  }
}

KeyHandler LayoutWindow::KeyHandlerOf(HWND target) const {
  const Control* control = FindByHandle(target);
  if (control == nullptr || control->layout->kind != ComponentKind::EditBox) return nullptr;
  return control->layout->onKeyDown;
}

MouseHandler LayoutWindow::MouseHandlerOf(HWND target) const {
  if (target == nullptr) return nullptr;
  if (target == window_) return layout_.onMouseLeftDown;
  const Control* control = FindByHandle(target);
  return control == nullptr ? nullptr : control->layout->onMouseLeftDown;
}

const LayoutWindow::Control* LayoutWindow::FindByHandle(HWND handle) const {
  if (handle == nullptr || window_ == nullptr) return nullptr;
  const Control* control = Find(static_cast<std::uint32_t>(GetDlgCtrlID(handle)));
  return control != nullptr && control->window == handle ? control : nullptr;
}

LayoutWindow::Control* LayoutWindow::Find(std::uint32_t id) {
  const auto found = controlIndex_.find(id);
  return found == controlIndex_.end() ? nullptr : &controls_[found->second];
}

const LayoutWindow::Control* LayoutWindow::Find(std::uint32_t id) const {
  const auto found = controlIndex_.find(id);
  return found == controlIndex_.end() ? nullptr : &controls_[found->second];
}

HWND LayoutWindow::WindowOf(std::uint32_t control) {
  if (control == 0) return window_;
  const Control* found = Find(control);
  return found == nullptr ? nullptr : found->window;
}

int LayoutWindow::CurrentPage(std::uint32_t tab) const {
  const Control* control = Find(tab);
  if (control == nullptr || control->window == nullptr) return -1;
  return static_cast<int>(SendMessageW(control->window, TCM_GETCURSEL, 0, 0));
}

bool LayoutWindow::ShownOnItsPage(const Control& control, CurrentPages* pages) const {
  if (control.tab == 0) return true;
  if (pages == nullptr) return CurrentPage(control.tab) == control.page;
  auto known = pages->find(control.tab);
  if (known == pages->end()) {
    const int page = CurrentPage(control.tab);
    if (page < 0) return false;  // the tab control is not made (yet)
    known = pages->emplace(control.tab, page).first;
  }
  return known->second == control.page;
}

void LayoutWindow::ShowPage(std::uint32_t tab, int page) {
  for (const Control& control : controls_) {
    if (control.tab != tab || control.window == nullptr) continue;
    ShowWindow(control.window, control.visible && control.page == page ? SW_SHOW : SW_HIDE);
  }
}

LRESULT CALLBACK LayoutWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  LayoutWindow* self = Owner(window, message, lParam);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    if (message == WM_NCCREATE) self->window_ = window;
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ShowUnexpectedException(L"窗口消息");
    return 0;
  }
}

LRESULT LayoutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_;
  LRESULT result = 0;
  if (HandleControlMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_ERASEBKGND:
      if (PaintBackground(reinterpret_cast<HDC>(wParam))) return 1;
      break;
    case WM_SIZE:
      // A background picture is stretched over the whole client area: all of it changes.
      if (background_) InvalidateRect(window, nullptr, TRUE);
      if (stage_ == Stage::Ready) {
        events_.RunHandler(layout_.onResized);
      } else if (stage_ == Stage::Showing) {
        resizeWaiting_ = true;  // the handler may use any control: Show runs it once all are made
      }
      break;
    case WM_ENDSESSION:
      // Each of the program's windows is told; the first undoes what must not outlive the
      // session, and the session's end goes on at once.
      if (wParam != FALSE) events_.SessionEnded();
      return 0;
    case WM_CLOSE:
      events_.RunHandler(layout_.onClosing);
      if (window_ != nullptr) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      for (const Control& control : controls_) {
        if (control.timerInterval > 0) KillTimer(window, control.layout->id);
      }
      if (quitsOnDestroy_) PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      stage_ = Stage::Building;
      resizeWaiting_ = false;
      for (Control& control : controls_) {
        control.window = nullptr;
        control.timerInterval = 0;
      }
      menuIndex_.clear();
      // Wakes a modal loop that waits for this window's end in GetMessage.
      PostMessageW(nullptr, WM_NULL, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK LayoutWindow::ContainerProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  LayoutWindow* self = Owner(window, message, lParam);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    LRESULT result = 0;
    if (self->HandleControlMessage(message, wParam, lParam, result)) return result;
    switch (message) {
      case WM_PAINT: {
        PaintScope paint(window);
        self->PaintContainer(window, paint.Dc());
        return 0;
      }
      case WM_PRINTCLIENT:
        self->PaintContainer(window, reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_SETTEXT: {
        const LRESULT set = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return set;
      }
      case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
      default:
        break;
    }
  } catch (...) {
    ShowUnexpectedException(L"容器消息");
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The tab control's class procedure, which TabProc hands every message on to; one for all tab
// controls of the process.
WNDPROC LayoutWindow::tabClassProc_ = nullptr;

LRESULT CALLBACK LayoutWindow::TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    try {
      // The controls of the pages are the tab control's children: their notifications come here.
      LRESULT result = 0;
      if (self->HandleControlMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
      ShowUnexpectedException(L"选择夹消息");
      return 0;
    }
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  }
  return CallWindowProcW(tabClassProc_, window, message, wParam, lParam);
}

// The tab control's procedure is replaced rather than subclassed with SetWindowSubclass: under
// Wine every message to a window subclassed that way costs look-ups of the subclass in the
// server, and a list view on a page sends its tab control several notifications a row.
bool LayoutWindow::InstallTabProc(HWND tab) {
  const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(tab, GCLP_WNDPROC));
  if (classProc == nullptr) return false;
  tabClassProc_ = classProc;
  SetWindowLongPtrW(tab, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (SetWindowLongPtrW(tab, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TabProc)) == 0) {
    SetWindowLongPtrW(tab, GWLP_USERDATA, 0);
    return false;
  }
  return true;
}

const wchar_t* LayoutWindow::ContainerClassName() { return kContainerClass; }

bool LayoutWindow::HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
  if (message == WM_COMMAND) {
    result = 0;
    return OnCommand(wParam, lParam);
  }
  if (message == WM_NOTIFY) {
    result = 0;
    return lParam != 0 && OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
  }
  if (message == WM_DRAWITEM) {
    result = TRUE;
    return lParam != 0 && OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  }
  if (IsControlColourMessage(message)) {
    return OnControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                           result);
  }
  return false;
}

bool LayoutWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const auto id = static_cast<std::uint32_t>(LOWORD(wParam));
  const UINT code = HIWORD(wParam);
  const auto from = reinterpret_cast<HWND>(lParam);
  if (from == nullptr) {
    if (code != 0) return false;  // an accelerator: the layouts have none
    const auto found = menuIndex_.find(id);
    if (found == menuIndex_.end() || found->second.item == nullptr) return false;
    events_.RunHandler(found->second.item->handler);
    return true;
  }
  const Control* control = Find(id);
  if (control == nullptr || control->window != from) return false;
  switch (control->layout->kind) {
    case ComponentKind::Button:
    case ComponentKind::StyledButton:
    case ComponentKind::ImageButton:
      if (code != BN_CLICKED) return false;
      break;
    case ComponentKind::ComboBox:
      if (code != CBN_SELCHANGE) return false;
      break;
    case ComponentKind::ListBox:
      if (code != LBN_SELCHANGE) return false;
      break;
    default:
      return false;
  }
  events_.RunHandler(control->layout->handler);
  return true;
}

bool LayoutWindow::OnNotify(const NMHDR& header) {
  const Control* control = Find(static_cast<std::uint32_t>(header.idFrom));
  if (control == nullptr || control->window != header.hwndFrom) return false;
  switch (control->layout->kind) {
    case ComponentKind::TabControl:
      if (header.code != TCN_SELCHANGE) return false;
      ShowPage(control->layout->id, CurrentPage(control->layout->id));
      return true;
    case ComponentKind::ListView: {
      if (header.code != LVN_ITEMCHANGED) return false;
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // A row that became selected, or one that lost the selection (a click where no row is).
      const bool changed = (change.uChanged & LVIF_STATE) != 0 &&
                           ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0;
      if (!changed) return false;
      events_.RunHandler(control->layout->handler);
      return true;
    }
    default:
      return false;
  }
}

bool LayoutWindow::OnControlColour(UINT message, HDC dc, HWND from, LRESULT& result) {
  const Control* control = Find(static_cast<std::uint32_t>(GetDlgCtrlID(from)));
  if (control == nullptr || control->window != from) return false;
  const ControlLayout& layout = *control->layout;
  const auto face = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  switch (layout.kind) {
    case ComponentKind::Label:
    case ComponentKind::CheckBox:
      if (layout.textColour == kDefaultColour) return false;
      SetTextColor(dc, layout.textColour);
      if (control->backBrush) {
        SetBkColor(dc, layout.backColour);
        result = reinterpret_cast<LRESULT>(control->backBrush.Brush());
      } else {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = face;
      }
      return true;
    case ComponentKind::TransparentLabel:
      // The text goes over the parent's own background, drawn afresh on every paint, so a new
      // caption leaves nothing of the old one behind.
      PaintParentBackground(from, dc);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, layout.textColour == kDefaultColour ? GetSysColor(COLOR_WINDOWTEXT)
                                                           : layout.textColour);
      result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return true;
    case ComponentKind::EditBox:
      if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
      if (layout.textColour == kDefaultColour && !control->backBrush) return false;
      if (layout.textColour != kDefaultColour) SetTextColor(dc, layout.textColour);
      if (control->backBrush) {
        SetBkColor(dc, layout.backColour);
        result = reinterpret_cast<LRESULT>(control->backBrush.Brush());
      } else {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      return true;
    default:
      return false;
  }
}

void LayoutWindow::OnTimer(UINT_PTR id) {
  const Control* control = Find(static_cast<std::uint32_t>(id));
  if (control == nullptr || control->layout->kind != ComponentKind::Timer) return;
  events_.RunHandler(control->layout->handler);
}

void PaintGroupFrame(HWND container, HDC dc, HFONT font, Colour textColour) {
  SelectedObject selected(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT frame{};
  GetClientRect(container, &frame);
  frame.top = metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

  const std::wstring caption = WindowText(container);
  if (caption.empty()) return;
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  RECT back{kGroupCaptionLeft - 2, 0, kGroupCaptionLeft + extent.cx + 2, metrics.tmHeight};
  FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColour == kDefaultColour ? GetSysColor(COLOR_WINDOWTEXT) : textColour);
  TextOutW(dc, kGroupCaptionLeft, 0, caption.c_str(), static_cast<int>(caption.size()));
}

void LayoutWindow::PaintContainer(HWND container, HDC dc) {
  const Control* control = Find(static_cast<std::uint32_t>(GetDlgCtrlID(container)));
  if (control == nullptr) return;
  if (control->picture) {
    RECT client{};
    GetClientRect(container, &client);
    DrawStretched(dc, control->picture, client);
  }
  if (control->canvas) control->canvas->Show(dc);
  if (control->layout->kind != ComponentKind::GroupBox) return;
  PaintGroupFrame(container, dc, fonts_.Get(control->layout->font), control->layout->textColour);
}

}  // namespace rt::win32
