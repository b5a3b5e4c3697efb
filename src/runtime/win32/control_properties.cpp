// LayoutWindow: texts and numbered properties of the window, its controls and menu items, and
// the combo box operations.
#include "runtime/win32/layout_window.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "runtime/ip_address.h"
#include "runtime/wipe.h"
#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

// A list item's text through the messages of a list box (LB_*) or a combo box (CB_*);
// "" for an index that names no item.
std::wstring ItemText(HWND list, UINT lengthMessage, UINT textMessage, int index) {
  // Callers pass the result of LB_GETCURSEL or CB_GETCURSEL straight in, and that is -1 when
  // nothing is selected; the reader then gets "".
  if (index < 0) return {};
  const LRESULT length = SendMessageW(list, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // The length leaves out the terminating null, which the text message writes too, so the buffer
  // has one character more: 5 characters need room for 6. The resize below cuts it off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, textMessage, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

std::wstring ComboText(HWND combo, int index) {
  return ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

Text IpAddressText(HWND box) {
  // IPM_ISBLANK is nonzero only when all four fields are blank, which tells an empty box from one
  // that holds 0.0.0.0.
  if (SendMessageW(box, IPM_ISBLANK, 0, 0) != 0) return {};
  DWORD address = 0;
  SendMessageW(box, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
  return FormatIpAddress({static_cast<int>(FIRST_IPADDRESS(address)),
                          static_cast<int>(SECOND_IPADDRESS(address)),
                          static_cast<int>(THIRD_IPADDRESS(address)),
                          static_cast<int>(FOURTH_IPADDRESS(address))});
}

// Text that ParseIpAddress does not accept empties the box instead of leaving the old address in
// it; IpAddressText then reads it back as "".
void SetIpAddressText(HWND box, const Text& text) {
  if (const std::optional<IpFields> fields = ParseIpAddress(text)) {
    const auto& f = *fields;
    SendMessageW(box, IPM_SETADDRESS, 0,
                 static_cast<LPARAM>(static_cast<DWORD>(MAKEIPADDRESS(f[0], f[1], f[2], f[3]))));
  } else {
    SendMessageW(box, IPM_CLEARADDRESS, 0, 0);
  }
}

// The rectangle of a window: on the screen for a top-level window, in its parent's client
// coordinates for a control.
RECT PlaceOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // SetWindowPos takes a child's position in its parent's client coordinates, so SetInt can hand
  // back the values it reads here. The count of 2 converts the rectangle as its two corner points.
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) {
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

// Uses the same numbers that SetInt takes for WindowState: 0 normal, 1 maximised, 2 minimised.
int WindowState(HWND window) {
  if (IsIconic(window)) return 2;
  if (IsZoomed(window)) return 1;
  return 0;
}

}  // namespace

Text LayoutWindow::GetText(std::uint32_t control) {
  if (control == 0) return window_ == nullptr ? Text() : ToGbk(WindowText(window_));
  const auto menu = menuIndex_.find(control);
  if (menu != menuIndex_.end()) {
    const int length = GetMenuStringW(menu->second.menu, menu->second.position, nullptr, 0,
                                      MF_BYPOSITION);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetMenuStringW(menu->second.menu, menu->second.position, text.data(),
                                      length + 1, MF_BYPOSITION);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return ToGbk(text);
  }
  const Control* found = Find(control);
  if (found == nullptr || found->window == nullptr) return {};
  const HWND window = found->window;
  switch (found->layout->kind) {
    case ComponentKind::IpBox:
      return IpAddressText(window);
    case ComponentKind::ListBox: {
      const auto index = static_cast<int>(SendMessageW(window, LB_GETCURSEL, 0, 0));
      return ToGbk(ItemText(window, LB_GETTEXTLEN, LB_GETTEXT, index));
    }
    case ComponentKind::ComboBox:
      return ToGbk(ComboText(window, static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0))));
    default:
      if (found->layout->password) {
        // The UTF-16 copy of a password goes wiped; the text returned is the caller's to wipe.
        std::wstring wide = WindowText(window);
        Text text = ToGbk(wide);
        WipeString(wide);
        return text;
      }
      return ToGbk(WindowText(window));
  }
}

// Follows the same lookup order as GetText. On a combo box it selects an item and does not add
// one, so text that matches no item leaves the selection as it was.
void LayoutWindow::SetText(std::uint32_t control, const Text& text) {
  const std::wstring wide = ToWide(text);
  if (control == 0) {
    if (window_ != nullptr) SetWindowTextW(window_, wide.c_str());
    return;
  }
  const auto menu = menuIndex_.find(control);
  if (menu != menuIndex_.end()) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<wchar_t*>(wide.c_str());
    SetMenuItemInfoW(menu->second.menu, menu->second.position, TRUE, &item);
    // An entry with a null item is a menu on the bar itself, not an item in a popup. Windows does
    // not repaint the bar when such an entry changes, so it is redrawn here.
    if (menu->second.item == nullptr && window_ != nullptr) DrawMenuBar(window_);
    return;
  }
  const Control* found = Find(control);
  if (found == nullptr || found->window == nullptr) return;
  switch (found->layout->kind) {
    case ComponentKind::IpBox:
      SetIpAddressText(found->window, text);
      return;
    case ComponentKind::ComboBox:
      ComboSelectByText(control, text);
      return;
    default:
      SetWindowTextW(found->window, wide.c_str());
      return;
  }
}

// Menus answer only Visible (1) and Disabled; other properties give 0 for them. An unknown id
// gives 0 as well.
int LayoutWindow::GetInt(std::uint32_t control, IntProperty property) {
  const auto menu = menuIndex_.find(control);
  if (control != 0 && menu != menuIndex_.end()) {
    if (property == IntProperty::Visible) return 1;
    if (property != IntProperty::Disabled) return 0;
    const UINT state = GetMenuState(menu->second.menu, menu->second.position, MF_BYPOSITION);
    // GetMenuState returns -1 for an entry that does not exist. All bits are set in that value,
    // MF_GRAYED among them, so without the first test a missing entry would count as disabled.
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0 ? 1 : 0;
  }
  const Control* found = control == 0 ? nullptr : Find(control);
  if (control != 0 && found == nullptr) return 0;
  if (found != nullptr) {
    // The interval is answered from the control's own record, before a window is asked for, so it
    // does not depend on the control having one.
    if (property == IntProperty::TimerInterval) return found->timerInterval;
    // Gives the visibility last set for the control, even while its tab page is hidden.
    // IsWindowVisible would give 0 then, as it also depends on the parent windows.
    if (property == IntProperty::Visible && found->window != nullptr) return found->visible ? 1 : 0;
  }
  const HWND window = WindowOf(control);
  if (window == nullptr) return 0;
  const RECT place = PlaceOf(window);
  switch (property) {
    case IntProperty::Left: return place.left;
    case IntProperty::Top: return place.top;
    case IntProperty::Width: return place.right - place.left;
    case IntProperty::Height: return place.bottom - place.top;
    case IntProperty::Visible: return IsWindowVisible(window) ? 1 : 0;
    case IntProperty::Disabled: return IsWindowEnabled(window) ? 0 : 1;
    case IntProperty::WindowState: return WindowState(window);
    case IntProperty::ComboSelectedIndex:
      return static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
    case IntProperty::ListBoxSelectedIndex:
      return static_cast<int>(SendMessageW(window, LB_GETCURSEL, 0, 0));
    case IntProperty::ListViewSelectedIndex:
      // Starting at -1 searches from the first item on; the result is -1 when no item is selected.
      return static_cast<int>(
          SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    case IntProperty::ProgressPosition:
      return static_cast<int>(SendMessageW(window, PBM_GETPOS, 0, 0));
    case IntProperty::GridRowCount:
      return static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
    case IntProperty::CheckBoxChecked:
      return SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    default:
      return 0;
  }
}

// Sets one property. Menus take only Disabled, timers are handled before a window is looked up,
// and the rest acts on the window of the control, or on the layout window for control 0.
void LayoutWindow::SetInt(std::uint32_t control, IntProperty property, int value) {
  const auto menu = menuIndex_.find(control);
  if (control != 0 && menu != menuIndex_.end()) {
    if (property != IntProperty::Disabled) return;
    EnableMenuItem(menu->second.menu, menu->second.position,
                   MF_BYPOSITION | (value != 0 ? MF_GRAYED : MF_ENABLED));
    if (menu->second.item == nullptr && window_ != nullptr) DrawMenuBar(window_);
    return;
  }
  Control* found = control == 0 ? nullptr : Find(control);
  if (control != 0 && found == nullptr) return;
  if (found != nullptr && property == IntProperty::TimerInterval) {
    if (found->layout->kind != ComponentKind::Timer || window_ == nullptr) return;
    const UINT_PTR id = found->layout->id;
    if (value > 0) {
      // The timer runs on the layout window under the control's layout id, so setting it again
      // replaces the running timer and starts the new interval afresh. The interval is recorded
      // only when SetTimer succeeds, so GetInt does not report one that was refused.
      if (SetTimer(window_, id, static_cast<UINT>(value), nullptr) != 0) found->timerInterval = value;
    } else {
      KillTimer(window_, id);
      found->timerInterval = 0;
    }
    return;
  }
  const HWND window = WindowOf(control);
  if (window == nullptr) return;
  // SetWindowPos takes both coordinates or both sizes at once, so the one that is not being
  // changed is read first and passed back. Setting Left to 50 on a control at (10, 20) moves it to
  // (50, 20).
  RECT place = PlaceOf(window);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  const UINT move = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (property) {
    case IntProperty::Left:
      SetWindowPos(window, nullptr, value, place.top, 0, 0, move | SWP_NOSIZE);
      return;
    case IntProperty::Top:
      SetWindowPos(window, nullptr, place.left, value, 0, 0, move | SWP_NOSIZE);
      return;
    case IntProperty::Width:
      SetWindowPos(window, nullptr, 0, 0, value, height, move | SWP_NOMOVE);
      return;
    case IntProperty::Height:
      SetWindowPos(window, nullptr, 0, 0, width, value, move | SWP_NOMOVE);
      return;
    case IntProperty::Visible:
      if (found == nullptr) {
        ShowWindow(window, value != 0 ? SW_SHOW : SW_HIDE);
      } else {
        // The wish is recorded even when the control's page is not current; the window itself is
        // shown only when both allow it. Showing it regardless would put it on top of another
        // page.
        found->visible = value != 0;
        ShowWindow(window, found->visible && ShownOnItsPage(*found) ? SW_SHOW : SW_HIDE);
      }
      return;
    case IntProperty::Disabled:
      EnableWindow(window, value == 0);
      return;
    case IntProperty::WindowState:
      ShowWindow(window, value == 1 ? SW_MAXIMIZE : value == 2 ? SW_MINIMIZE : SW_RESTORE);
      return;
    case IntProperty::ComboSelectedIndex:
      SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
      return;
    case IntProperty::ListBoxSelectedIndex:
      SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
      return;
    case IntProperty::ListViewSelectedIndex: {
      LVITEMW item{};
      // The mask names the bits to change. The lists are created with LVS_SINGLESEL, so selecting
      // this item takes the selection from the one before.
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(value),
                   reinterpret_cast<LPARAM>(&item));
      return;
    }
    case IntProperty::ProgressPosition:
      SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(value), 0);
      return;
    case IntProperty::GridRowCount: {
      // Rows are removed or added at the end, so the rows that stay keep their index and contents.
      // Going from 5 to 3 deletes rows 4 and 3; going from 3 to 5 appends empty rows 3 and 4. A
      // negative value empties the grid.
      const int wanted = value < 0 ? 0 : value;
      int count = static_cast<int>(SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
      for (; count > wanted; --count) {
        SendMessageW(window, LVM_DELETEITEM, static_cast<WPARAM>(count - 1), 0);
      }
      for (; count < wanted; ++count) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = count;
        item.pszText = const_cast<wchar_t*>(L"");
        // Stops at the first refused row; otherwise count would run on past the rows that really
        // exist.
        if (SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) return;
      }
      return;
    }
    case IntProperty::CheckBoxChecked:
      SendMessageW(window, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    default:
      return;
  }
}

void LayoutWindow::Focus(std::uint32_t control) {
  const HWND window = WindowOf(control);
  // SetFocus works only for windows of the calling thread, so this must run on the thread that
  // made them.
  if (window != nullptr) SetFocus(window);
}

void LayoutWindow::ComboClear(std::uint32_t control) {
  if (const HWND combo = WindowOf(control)) SendMessageW(combo, CB_RESETCONTENT, 0, 0);
}

void LayoutWindow::ComboAddItem(std::uint32_t control, const Text& text) {
  const std::wstring item = ToWide(text);
  if (const HWND combo = WindowOf(control)) {
    // The combo boxes are created without CBS_SORT, so the item goes to the end of the list and
    // earlier indexes stay valid.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
}

int LayoutWindow::ComboItemCount(std::uint32_t control) {
  const HWND combo = WindowOf(control);
  if (combo == nullptr) return 0;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  // CB_GETCOUNT gives CB_ERR, which is -1, on failure; callers get 0 then, so the result can bound
  // a loop.
  return count < 0 ? 0 : count;
}

Text LayoutWindow::ComboItemText(std::uint32_t control, int index) {
  const HWND combo = WindowOf(control);
  return combo == nullptr ? Text() : ToGbk(ComboText(combo, index));
}

void LayoutWindow::ComboSelectByText(std::uint32_t control, const Text& text) {
  const HWND combo = WindowOf(control);
  if (combo == nullptr) return;
  // CB_FINDSTRINGEXACT ignores case; the first item equal to the text, byte for byte, is chosen.
  const std::wstring wanted = ToWide(text);
  // The search begins after the item `from`, so -1 begins at the first. With items "ab" and "AB",
  // wanting "AB" finds 0, which differs in case, then 1, which is selected. Wanting "Ab" finds 0,
  // then 1, then 0 again, and ends with the selection unchanged.
  int from = -1;
  for (;;) {
    const auto index = static_cast<int>(SendMessageW(combo, CB_FINDSTRINGEXACT,
                                                     static_cast<WPARAM>(from),
                                                     reinterpret_cast<LPARAM>(wanted.c_str())));
    if (index == CB_ERR || index <= from) return;  // none, or the search wrapped around
    if (ComboText(combo, index) == wanted) {
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);  // sends no CBN_SELCHANGE
      return;
    }
    from = index;
  }
}

}  // namespace rt::win32

namespace rt::win32 {

void LayoutWindow::EditAppendText(std::uint32_t control, const Text& text) {
  const Control* found = Find(control);
  if (found == nullptr || found->window == nullptr) return;
  const std::wstring wide = ToWide(text);
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(found->window));
  // An empty selection at the end of the text makes EM_REPLACESEL insert there, so the existing
  // text is neither replaced nor sent again. FALSE means that the insertion cannot be undone.
  SendMessageW(found->window, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(found->window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
}

// Gives the popup of a menu on the bar, and null for an unknown id or for an item inside a popup.
// The popup still belongs to the bar, which destroys it, so the caller must not.
HMENU LayoutWindow::SubMenu(std::uint32_t menu) const {
  const auto found = menuIndex_.find(menu);
  if (found == menuIndex_.end() || found->second.item != nullptr) return nullptr;
  return GetSubMenu(found->second.menu, static_cast<int>(found->second.position));
}

}  // namespace rt::win32
