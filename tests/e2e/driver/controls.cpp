#include "controls.h"

#include <commctrl.h>

#include <memory>

#include "failure.h"
#include "remote_buffer.h"
#include "text.h"
#include "window_query.h"

namespace kv {
namespace {

// As long as a registry value name can be (16,383 characters), with room to spare.
constexpr size_t kMaxItemChars = 16384;

enum class Kind { ListBox, ComboBox, Tab, ListView, Tree, Header, IpBox, Other };

// Class names are compared without regard to case, as Windows itself treats them. A name outside
// this list yields Other, which the functions below refuse.
Kind KindOf(HWND control) {
  std::wstring name = ClassName(control);
  auto is = [&](const wchar_t* cls) { return lstrcmpiW(name.c_str(), cls) == 0; };
  if (is(L"ListBox") || is(L"ComboLBox")) return Kind::ListBox;
  if (is(L"ComboBox") || is(WC_COMBOBOXEXW)) return Kind::ComboBox;
  if (is(WC_TABCONTROLW)) return Kind::Tab;
  if (is(WC_LISTVIEWW)) return Kind::ListView;
  if (is(WC_TREEVIEWW)) return Kind::Tree;
  if (is(WC_HEADERW)) return Kind::Header;
  if (is(WC_IPADDRESSW)) return Kind::IpBox;
  return Kind::Other;
}

[[noreturn]] void WrongKind(HWND control, const char* wanted) {
  throw Failure("window " + HandleJson(control) + " of class " + Narrow(ClassName(control)) +
                " is not " + wanted);
}

// Sends a message whose lParam is an item structure with a text buffer (TCITEMW, LVITEMW,
// LVCOLUMNW, TVITEMW, HDITEMW all name them pszText and cchTextMax), placed inside the target.
// `item` comes back as the control filled it; the result is its text.
template <class Item>
std::wstring QueryItem(const Session& session, HWND control, UINT message, WPARAM wParam,
                       Item& item, LRESULT* result = nullptr) {
  SharedHandle process = session.ProcessOf(control);
  RemoteBuffer remote(process, sizeof(Item) + (kMaxItemChars + 1) * sizeof(wchar_t));
  // The text buffer lies right behind the structure in the same remote block. pszText must be an
  // address in the target, since the control writes through it there.
  item.pszText = remote.At<wchar_t>(sizeof(Item));
  item.cchTextMax = static_cast<int>(kMaxItemChars);
  remote.Write(&item, sizeof item);
  LRESULT answer = Send(control, message, wParam, remote.Param());
  if (result) *result = answer;
  // The structure is read back before the text because a control may point pszText at a buffer of
  // its own instead of filling the one supplied.
  remote.Read(&item, sizeof item);
  return ReadRemoteString(process.get(), item.pszText, kMaxItemChars);
}

// The parent hears a WM_COMMAND notification from the control, as after a user's choice.
void NotifyParent(HWND control, WORD code, UINT timeoutMs) {
  // WM_COMMAND carries the control id in the low word of wParam and the notification code in the
  // high word.
  Send(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
       reinterpret_cast<LPARAM>(control), timeoutMs);
}

// Also serves as a check: kinds without a case here end in a Failure, which SelectAction relies
// on.
int ItemCount(const Session& session, HWND control) {
  switch (KindOf(control)) {
    case Kind::ListBox: return static_cast<int>(Send(control, LB_GETCOUNT, 0, 0));
    case Kind::ComboBox: return static_cast<int>(Send(control, CB_GETCOUNT, 0, 0));
    case Kind::Tab: return static_cast<int>(Send(control, TCM_GETITEMCOUNT, 0, 0));
    case Kind::ListView: return static_cast<int>(Send(control, LVM_GETITEMCOUNT, 0, 0));
    default: WrongKind(control, "a list box, combo box, tab control or list view");
  }
}

// Handlers run through Act may keep a message for as long as a message box stays open.
constexpr UINT kActionTimeoutMs = 10 * 60 * 1000;

}  // namespace

ItemList ReadItems(const Session& session, HWND control) {
  ItemList list;
  Kind kind = KindOf(control);
  int count = ItemCount(session, control);
  for (int i = 0; i < count; ++i) {
    if (kind == Kind::Tab) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      list.items.push_back(QueryItem(session, control, TCM_GETITEMW, i, item));
      continue;
    }
    if (kind == Kind::ListView) WrongKind(control, "a list box, combo box or tab control");
    bool combo = kind == Kind::ComboBox;
    auto length = Send(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    // The reported length leaves out the terminating null, hence the extra character. An error
    // gives a negative length and so a buffer of one.
    std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
    auto copied = Send(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i,
                       reinterpret_cast<LPARAM>(text.data()));
    // Cuts the text to what was really copied, which drops the terminator and turns an error into
    // an empty string.
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    list.items.push_back(text);
  }
  switch (kind) {
    case Kind::ListBox: list.selected = static_cast<int>(Send(control, LB_GETCURSEL, 0, 0)); break;
    case Kind::ComboBox: list.selected = static_cast<int>(Send(control, CB_GETCURSEL, 0, 0)); break;
    default: list.selected = static_cast<int>(Send(control, TCM_GETCURSEL, 0, 0)); break;
  }
  if (list.selected < 0) list.selected = -1;
  return list;
}

std::vector<Column> ReadHeader(const Session& session, HWND header) {
  if (KindOf(header) != Kind::Header) WrongKind(header, "a header");
  std::vector<Column> columns;
  auto count = static_cast<int>(Send(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    std::wstring text = QueryItem(session, header, HDM_GETITEMW, i, item);
    columns.push_back({text, item.cxy});
  }
  return columns;
}

ListViewContents ReadListView(const Session& session, HWND listView) {
  if (KindOf(listView) != Kind::ListView) WrongKind(listView, "a list view");
  ListViewContents contents;
  for (int i = 0;; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    LRESULT ok = 0;
    std::wstring text = QueryItem(session, listView, LVM_GETCOLUMNW, i, column, &ok);
    // The number of columns is not asked for; the first index the control refuses ends the loop.
    if (!ok) break;
    contents.columns.push_back({text, column.cx});
  }
  int rows = ItemCount(session, listView);
  // A list view without columns still has item texts, so column 0 is read for each row.
  size_t columns = contents.columns.empty() ? 1 : contents.columns.size();
  for (int row = 0; row < rows; ++row) {
    std::vector<std::wstring> cells;
    for (size_t sub = 0; sub < columns; ++sub) {
      LVITEMW item{};
      item.iSubItem = static_cast<int>(sub);
      cells.push_back(QueryItem(session, listView, LVM_GETITEMTEXTW, row, item));
    }
    contents.rows.push_back(cells);
  }
  // Starting at -1 finds the first selected row, and each answer is the start of the next search,
  // until -1 says there are no more.
  for (int i = -1;;) {
    i = static_cast<int>(Send(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED));
    if (i < 0) break;
    contents.selected.push_back(i);
  }
  return contents;
}

std::vector<TreeItem> ReadTree(const Session& session, HWND tree) {
  if (KindOf(tree) != Kind::Tree) WrongKind(tree, "a tree view");
  auto selected = static_cast<LPARAM>(Send(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  // The lambda receives itself as an argument because it cannot name itself in its own body. A
  // null first handle gives an empty list, which ends the recursion at a leaf.
  auto readLevel = [&](auto& self, LPARAM first) -> std::vector<TreeItem> {
    std::vector<TreeItem> level;
    for (LPARAM handle = first; handle;
         handle = static_cast<LPARAM>(Send(tree, TVM_GETNEXTITEM, TVGN_NEXT, handle))) {
      TVITEMW item{};
      item.mask = TVIF_TEXT | TVIF_HANDLE;
      // The handle means something only inside the target; here it is merely passed back and
      // compared.
      item.hItem = reinterpret_cast<HTREEITEM>(handle);
      TreeItem node;
      node.text = QueryItem(session, tree, TVM_GETITEMW, 0, item);
      node.selected = handle == selected;
      node.children = self(self, static_cast<LPARAM>(Send(tree, TVM_GETNEXTITEM, TVGN_CHILD, handle)));
      level.push_back(std::move(node));
    }
    return level;
  };
  return readLevel(readLevel, static_cast<LPARAM>(Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

std::wstring ReadIpAddress(const Session& session, HWND ipBox) {
  if (KindOf(ipBox) != Kind::IpBox) WrongKind(ipBox, "an IP address box");
  // A blank box gives an empty string, so it can be told from one that holds 0.0.0.0.
  // WriteIpAddress accepts the empty string in the same sense and clears the box.
  if (Send(ipBox, IPM_ISBLANK, 0, 0)) return {};
  RemoteBuffer remote(session.ProcessOf(ipBox), sizeof(DWORD));
  Send(ipBox, IPM_GETADDRESS, 0, remote.Param());
  DWORD address = 0;
  remote.Read(&address, sizeof address);
  return std::to_wstring(FIRST_IPADDRESS(address)) + L"." +
         std::to_wstring(SECOND_IPADDRESS(address)) + L"." +
         std::to_wstring(THIRD_IPADDRESS(address)) + L"." +
         std::to_wstring(FOURTH_IPADDRESS(address));
}

void WriteIpAddress(HWND ipBox, const std::wstring& address) {
  if (KindOf(ipBox) != Kind::IpBox) WrongKind(ipBox, "an IP address box");
  if (address.empty()) {
    Send(ipBox, IPM_CLEARADDRESS, 0, 0);
    return;
  }
  unsigned field[4];
  wchar_t rest = 0;
  if (swscanf(address.c_str(), L"%u.%u.%u.%u%lc", &field[0], &field[1], &field[2], &field[3],
              &rest) != 4 ||
      field[0] > 255 || field[1] > 255 || field[2] > 255 || field[3] > 255)
    throw Failure("not an IPv4 address: " + Narrow(address));
  Send(ipBox, IPM_SETADDRESS, 0,
       static_cast<LPARAM>(MAKEIPADDRESS(field[0], field[1], field[2], field[3])));
}

// A wrong kind or index fails here, before any action starts. The returned functions capture by
// value because they may run after this call has returned, on another thread.
std::function<void()> SelectAction(const Session& session, HWND control, int index) {
  Kind kind = KindOf(control);
  int count = ItemCount(session, control);
  if (index < 0 || index >= count)
    throw Failure("no item " + std::to_string(index) + " (the control has " +
                  std::to_string(count) + ")");
  switch (kind) {
    case Kind::ListBox:
      return [control, index] {
        Send(control, LB_SETCURSEL, index, 0);
        // LB_SETCURSEL and CB_SETCURSEL change the selection without telling the parent, so its
        // handler would not run without this notification.
        NotifyParent(control, LBN_SELCHANGE, kActionTimeoutMs);
      };
    case Kind::ComboBox:
      return [control, index] {
        Send(control, CB_SETCURSEL, index, 0);
        NotifyParent(control, CBN_SELCHANGE, kActionTimeoutMs);
      };
    case Kind::Tab:
      // Moving the focus to a tab selects it and sends TCN_SELCHANGING and TCN_SELCHANGE.
      return [control, index] { Send(control, TCM_SETCURFOCUS, index, 0, kActionTimeoutMs); };
    // Only list views get here, since ItemCount has already refused the kinds without a case.
    default: {
      // The list view itself tells its parent LVN_ITEMCHANGED for each change of state.
      auto remote = std::make_shared<RemoteBuffer>(session.ProcessOf(control), sizeof(LVITEMW));
      // The shared pointer keeps the remote buffer alive as long as a copy of the function exists.
      return [control, index, remote] {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        remote->Write(&item, sizeof item);
        // Index -1 addresses all items, and a state of 0 under this mask clears selection and
        // focus. Without it, a list that allows several selected rows would keep the old ones.
        Send(control, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), remote->Param(), kActionTimeoutMs);
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        remote->Write(&item, sizeof item);
        Send(control, LVM_SETITEMSTATE, index, remote->Param(), kActionTimeoutMs);
      };
    }
  }
}

}  // namespace kv
