// LayoutWindow: building the menu bar and the controls of a layout.
#include "runtime/win32/layout_window.h"

#include <commctrl.h>

#include <string>

#include "runtime/win32/control_making.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

// A drop-down list's layout height is its closed height; the list it drops is this much more.
constexpr int kComboDropHeight = 200;
constexpr int kStyledButtonIconSize = 24;
constexpr int kProgressMaximum = 100;
constexpr int kGridColumns = 2;

}  // namespace

WindowKind KindOf(const ControlLayout& layout, const wchar_t* containerClass) {
  switch (layout.kind) {
    case ComponentKind::TabControl:
      return {WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ComponentKind::PictureBox:
    case ComponentKind::GroupBox:
      return {containerClass, WS_CLIPCHILDREN | (layout.bordered ? WS_BORDER : 0u),
              WS_EX_CONTROLPARENT};
    case ComponentKind::Canvas:
      return {containerClass, 0, 0};
    case ComponentKind::CheckBox:
      return {WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ComponentKind::ImageButton:
      return {WC_BUTTONW, WS_TABSTOP | BS_OWNERDRAW, 0};
    case ComponentKind::Label:
    case ComponentKind::TransparentLabel:
      // A label that takes mouse presses gets them itself; any other lets them through to
      // what lies under it.
      return {WC_STATICW,
              static_cast<DWORD>(SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE) |
                  (layout.onMouseLeftDown != nullptr ? DWORD{SS_NOTIFY} : DWORD{0}),
              0};
    case ComponentKind::EditBox: {
      const DWORD lines = layout.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
                                           : ES_AUTOHSCROLL;
      const DWORD scroll = layout.verticalScroll ? WS_VSCROLL : 0;
      const DWORD password = layout.password ? ES_PASSWORD : 0;
      return {WC_EDITW, WS_TABSTOP | ES_LEFT | lines | scroll | password, WS_EX_CLIENTEDGE};
    }
    case ComponentKind::IpBox:
      return {WC_IPADDRESSW, WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ComponentKind::Button:
      return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0};
    case ComponentKind::StyledButton:
      return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ComponentKind::ComboBox:
      return {WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0};
    case ComponentKind::ListBox:
      return {WC_LISTBOXW,
              WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
              WS_EX_CLIENTEDGE};
    case ComponentKind::ListView:
    case ComponentKind::Grid:
      return {WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
              WS_EX_CLIENTEDGE};
    case ComponentKind::TreeView:
      return {WC_TREEVIEWW,
              WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
              WS_EX_CLIENTEDGE};
    case ComponentKind::ProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
    default:
      return {nullptr, 0, 0};
  }
}

namespace {

bool IsContainer(ComponentKind kind) {
  return kind == ComponentKind::PictureBox || kind == ComponentKind::GroupBox ||
         kind == ComponentKind::Canvas;
}

bool IsLabel(ComponentKind kind) {
  return kind == ComponentKind::Label || kind == ComponentKind::TransparentLabel;
}

void InsertListColumn(HWND list, int index, const std::wstring& caption, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<wchar_t*>(caption.c_str());
  column.cx = width;
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&column));
}

}  // namespace

void LayoutWindow::BuildMenuBar(UniqueMenu& bar) {
  if (layout_.menus.empty()) return;
  bar.Reset(CreateMenu());
  if (!bar) return;
  UINT barPosition = 0;
  for (const MenuLayout& menu : layout_.menus) {
    UniqueMenu popup(CreatePopupMenu());
    if (!popup) continue;
    std::vector<std::pair<std::uint32_t, MenuEntry>> entries;
    UINT position = 0;
    for (const MenuItemLayout& item : menu.items) {
      const std::wstring caption = ToWide(item.caption);
      if (AppendMenuW(popup.Get(), MF_STRING, item.id, caption.c_str())) {
        entries.push_back({item.id, MenuEntry{popup.Get(), position++, &item}});
      }
    }
    const std::wstring caption = ToWide(menu.caption);
    if (!AppendMenuW(bar.Get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Get()),
                     caption.c_str())) {
      continue;  // the popup and its items go
    }
    popup.Release();  // the bar destroys it
    menuIndex_.emplace(menu.id, MenuEntry{bar.Get(), barPosition++, nullptr});
    for (const auto& entry : entries) menuIndex_.emplace(entry.first, entry.second);
  }
}

void LayoutWindow::CreateControls(bool shownOnly) {
  // A label is a background text: where its rectangle runs under the box beside it, the box is
  // drawn over it. So labels go below their siblings in the Z order, and as each new child window
  // goes to the bottom, the other controls are made first, in the layout's order (which is their
  // tab order), then the labels.
  CurrentPages pages;
  for (const bool labels : {false, true}) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      const Control& control = controls_[i];
      if (control.attempted || IsLabel(control.layout->kind) != labels ||
          (shownOnly && OnHiddenPage(control, pages))) {
        continue;
      }
      CreateControl(i, pages);
    }
  }
}

void LayoutWindow::CreateControl(std::size_t index, CurrentPages& pages) {
  Control& control = controls_[index];
  if (control.attempted) return;
  control.attempted = true;
  const std::uint32_t parentId = control.layout->parent.control;
  HWND parent = window_;
  if (parentId != 0) {
    const auto found = controlIndex_.find(parentId);
    if (found == controlIndex_.end()) return;  // a layout fault: the control is left out
    CreateControl(found->second, pages);
    parent = controls_[found->second].window;
    if (parent == nullptr) return;
  }
  control.window =
      CreateControlWindow(control, parent, control.visible && ShownOnItsPage(control, &pages));
  if (control.window == nullptr) return;
  PlaceAmongSiblings(index);
  FillItems(control);
  PrepareLockKinds(control);
}

void LayoutWindow::PlaceAmongSiblings(std::size_t index) {
  // Siblings in Z order from the top: the other controls in the layout's order, then the labels.
  const auto above = [this](std::size_t a, std::size_t b) {
    const bool aLabel = IsLabel(controls_[a].layout->kind);
    const bool bLabel = IsLabel(controls_[b].layout->kind);
    return aLabel != bLabel ? bLabel : a < b;
  };
  const std::uint32_t parent = controls_[index].layout->parent.control;
  std::size_t after = index;  // the nearest sibling made that goes above it; itself for none
  bool belowAnother = false;  // a sibling made before it belongs below it
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (i == index || controls_[i].window == nullptr ||
        controls_[i].layout->parent.control != parent) {
      continue;
    }
    if (!above(i, index)) {
      belowAnother = true;
    } else if (after == index || above(after, i)) {
      after = i;
    }
  }
  if (!belowAnother) return;  // a new window is at the bottom, where this one belongs
  SetWindowPos(controls_[index].window, after == index ? HWND_TOP : controls_[after].window, 0, 0,
               0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool LayoutWindow::OnHiddenPage(const Control& control, CurrentPages& pages) const {
  const Control* inside = &control;
  // Bounded, so that a layout whose containers form a loop cannot hold it up.
  for (std::size_t depth = 0; inside != nullptr && depth <= controls_.size(); ++depth) {
    if (!ShownOnItsPage(*inside, &pages)) return true;
    inside = inside->layout->parent.control == 0 ? nullptr : Find(inside->layout->parent.control);
  }
  return false;
}

HWND LayoutWindow::CreateControlWindow(const Control& control, HWND parent, bool visible) {
  const ControlLayout& layout = *control.layout;
  const WindowKind kind = KindOf(layout, ContainerClassName());
  if (kind.className == nullptr) return nullptr;
  // A control on a page that is not current starts hidden; ShowPage shows it with its page.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style | (visible ? WS_VISIBLE : 0);
  const int height = layout.kind == ComponentKind::ComboBox ? layout.height + kComboDropHeight
                                                            : layout.height;
  const std::wstring caption = ToWide(layout.caption);
  const HWND window = CreateWindowExW(
      kind.exStyle, kind.className, caption.c_str(), style, layout.left, layout.top, layout.width,
      height, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(layout.id)), instance_,
      IsContainer(layout.kind) ? this : nullptr);
  if (window == nullptr) return nullptr;
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(layout.font)), FALSE);
  if (layout.kind == ComponentKind::TabControl) InstallTabProc(window);
  return window;
}

void FillControl(HWND window, const ControlLayout& layout) {
  switch (layout.kind) {
    case ComponentKind::TabControl: {
      int index = 0;
      for (const ItemLayout& item : layout.items) {
        std::wstring caption = ToWide(item.caption);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption.data();
        SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&tab));
      }
      break;
    }
    case ComponentKind::ListView: {
      SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
      int index = 0;
      for (const ItemLayout& item : layout.items) {
        InsertListColumn(window, index++, ToWide(item.caption), item.width);
      }
      break;
    }
    case ComponentKind::Grid: {
      SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
      RECT client{};
      GetClientRect(window, &client);
      const int width = (client.right - client.left) / kGridColumns;
      for (int column = 0; column < kGridColumns; ++column) {
        InsertListColumn(window, column, std::wstring(), width);
      }
      break;
    }
    case ComponentKind::TreeView:
      for (const ItemLayout& item : layout.items) {
        std::wstring caption = ToWide(item.caption);
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = caption.data();
        SendMessageW(window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
      }
      break;
    case ComponentKind::ProgressBar:
      SendMessageW(window, PBM_SETRANGE32, 0, kProgressMaximum);
      break;
    case ComponentKind::ComboBox: {
      // The closed box's height follows its font; the selection field is made to fit the
      // layout's height instead. (Measured after each try: Wine's CB_GETITEMHEIGHT gives 2 more
      // than CB_SETITEMHEIGHT took.)
      auto field = static_cast<int>(
          SendMessageW(window, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
      for (int attempt = 0; attempt < 3 && field != CB_ERR; ++attempt) {
        RECT closed{};
        GetWindowRect(window, &closed);
        const int excess = static_cast<int>(closed.bottom - closed.top) - layout.height;
        if (excess == 0 || field - excess <= 0) break;
        field -= excess;
        SendMessageW(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
      }
      break;
    }
    default:
      break;
  }
}

void LayoutWindow::FillItems(Control& control) {
  const ControlLayout& layout = *control.layout;
  const HWND window = control.window;
  FillControl(window, layout);
  switch (layout.kind) {
    case ComponentKind::StyledButton:
      if (layout.iconId != 0) {
        control.icon.Reset(static_cast<HICON>(
            LoadImageW(instance_, MAKEINTRESOURCEW(layout.iconId), IMAGE_ICON,
                       kStyledButtonIconSize, kStyledButtonIconSize, LR_DEFAULTCOLOR)));
        if (control.icon) {
          SendMessageW(window, BM_SETIMAGE, IMAGE_ICON,
                       reinterpret_cast<LPARAM>(control.icon.Get()));
        }
      }
      break;
    case ComponentKind::EditBox:
      if (layout.backColour != kDefaultColour) {
        control.backBrush.Reset(CreateSolidBrush(layout.backColour));
      }
      break;
    default:
      break;
  }
}

}  // namespace rt::win32
